/*
 * Holds the main window's command model as constexpr tables: every action with its object name,
 * caption, shortcut, optional icon, an extra text and the When rule for enabling it. Menus and the
 * tool bar list entries by those object names instead of holding actions. Holds turns a When rule
 * and the current EnableState into enabled or disabled. The three accessors expose the tables as
 * spans over static arrays, so they stay valid for the whole run.
 */
#include "app/ActionTable.h"

#include <array>

namespace velmora {
namespace {

using I = IconId;
using W = When;
using sv = std::string_view;

// Object names must be unique, since menus look actions up by them. The same command appears under
// separate names for the menu bar, the tool bar and the pop-up, and those copies can carry
// different rules: "N88" and "mnDelete" need kLayerSelected, while "pmDuplicate" and "pmDelete"
// use kAlways.
constexpr ActionSpec kActions[] = {
    // File
    {"mnFileNew", "New", "Ctrl+N", I::kNew, "", W::kAlways},
    {"mnFileOpen", "Open", "Ctrl+O", I::kOpen, "", W::kAlways},
    {"Save1", "Save", "Ctrl+S", I::kSave, "", W::kSaveOffered},
    {"N3", "Save As...", "", I::kSaveAs, "", W::kCard},
    {"N15", "Empty", "", std::nullopt, "", W::kAlways},
    {"BMP1", "BMP", "", std::nullopt, "", W::kAlways},
    {"JPEG1", "JPEG", "", std::nullopt, "", W::kAlways},
    {"GIF1", "GIF", "", std::nullopt, "", W::kAlways},
    {"PNG1", "PNG", "", std::nullopt, "", W::kAlways},
    {"TIFF1", "TIFF", "", std::nullopt, "", W::kAlways},
    {"N62", "Print Setup", "", I::kPrintSetup, "", W::kAlways},
    {"N70", "Print", "Ctrl+P", I::kPrint, "", W::kAlways},
    {"N123", "Create Card Using Templates", "", I::kWizard, "", W::kAlways},
    {"N5", "Exit", "F10", I::kExit, "", W::kAlways},
    // Edit
    {"N17", "Undo", "Ctrl+Z", I::kUndo, "", W::kUndoStep},
    {"N18", "Redo", "Ctrl+Y", I::kRedo, "", W::kRedoStep},
    {"N20", "Cut", "Ctrl+X", I::kCut, "", W::kAlways},
    {"N21", "Copy", "Ctrl+C", I::kCopy, "", W::kAlways},
    {"N22", "Paste", "Ctrl+V", I::kPaste, "", W::kCardAndClipboardPicture},
    {"N71", "Select", "", I::kSelect, "", W::kAlways},
    {"N98", "Select All", "", I::kSelectAll, "", W::kAlways},
    {"N47", "Paste As New", "", std::nullopt, "", W::kClipboardPicture},
    // Image
    {"N33", "Add Caption", "", I::kAddCaption, "", W::kCard},
    {"N38", "Brightness / Contrast ...", "", I::kBrightnessContrast, "", W::kEffectTarget},
    {"N39", "Color Balance", "", I::kColorBalance, "", W::kEffectTarget},
    {"N96", "Add New Photo", "", I::kAddPhoto, "Add A Photo", W::kCard},
    {"N37", "Image Size", "", I::kImageSize, "", W::kCard},
    {"N114", "Crop Canvas", "", I::kCropCanvas, "", W::kCard},
    {"N11", "Add Picture Frame", "", I::kPictureFrame, "", W::kCard},
    {"N121", "Button Effect", "", I::kButtonEffect, "", W::kCard},
    {"N61", "Add Borders", "", I::kBorders, "", W::kCard},
    // Process
    {"N77", "Grayscale", "", I::kGrayscale, "", W::kEffectTarget},
    {"N84", "Invert", "", I::kInvert, "", W::kEffectTarget},
    {"N49", "Colorize", "", I::kColorize, "", W::kEffectTarget},
    {"N111", "Sepia", "", I::kSepia, "", W::kEffectTarget},
    {"N72", "Effect Browser", "", I::kEffects, "Effects", W::kEffectTarget},
    {"mnFlatten", "Flatten Layers", "", I::kFlatten, "", W::kEffectTarget},
    {"N124", "Perspective", "", I::kPerspective, "", W::kEffectTarget},
    // Selection
    {"mnBringToFront", "Bring to Front", "", I::kBringToFront, "", W::kBitmapSelected},
    {"mnSendToBack", "Send To Back", "", I::kSendToBack, "", W::kBitmapSelected},
    {"mnLevelUp", "One Level Up", "", I::kLevelUp, "", W::kBitmapSelected},
    {"mnLevelDown", "One Level Down", "", I::kLevelDown, "", W::kBitmapSelected},
    {"N901", "Clockwise 90", "", I::kRotateCw, "", W::kBitmapSelected},
    {"N902", "Counterclockwise 90", "", I::kRotateCcw, "", W::kBitmapSelected},
    {"N13", "Free Rotate", "", I::kRotateFree, "", W::kBitmapSelected},
    {"N24", "Vertical", "", I::kFlipVertical, "", W::kBitmapSelected},
    {"N53", "Horizontal (Mirror)", "", I::kFlipHorizontal, "", W::kBitmapSelected},
    {"N107", "Add Borders", "", I::kBorders, "", W::kBitmapSelected},
    {"N7", "Relief Contour", "", I::kRelief, "", W::kBitmapSelected},
    {"N69", "Add Mask", "", I::kMask, "", W::kBitmapSelected},
    {"N54", "Crop Layer", "", I::kCropLayer, "", W::kBitmapSelected},
    {"N109", "Remove Mask", "", I::kRemoveMask, "", W::kBitmapSelected},
    {"N88", "Duplicate", "Ctrl+D", I::kDuplicate, "", W::kLayerSelected},
    {"mnDelete", "Delete", "Del", I::kDelete, "", W::kLayerSelected},
    // View
    {"N1002", "Actual Size", "Ctrl+A", I::kActualSize, "", W::kAlways},
    {"N35", "Fit To Window", "Ctrl+F", I::kFitToWindow, "", W::kAlways},
    {"N34", "Full Screen Preview", "", I::kFullScreen, "", W::kAlways},
    {"N102", "Select Color", "", I::kBackgroundColor, "", W::kAlways},
    {"N103", "Chess", "", I::kChess, "", W::kAlways},
    // Help
    {"mnHelpTopics", "Help", "F1", I::kHelp, "", W::kAlways},
    {"mnAbout", "About Velmora", "", I::kAbout, "", W::kAlways},
    {"mnSupport", "Technical Support", "", std::nullopt, "", W::kAlways},
    {"mnSamples", "Cards Samples", "", std::nullopt, "", W::kAlways},
    {"mnWeb", "Velmora On The Web", "", std::nullopt, "", W::kAlways},
    // Tool bar only: the two re-order buttons, enabled by a rule of their own.
    {"UPL", "Bring to Front", "", I::kBringToFront, "Bring To Front", W::kLayerSelected},
    {"DNL", "Send To Back", "", I::kSendToBack, "", W::kLayerSelected},
    // The layer pop-up menu.
    {"pmBringToFront", "Bring To Front", "", I::kBringToFront, "", W::kBitmapSelected},
    {"pmSendToBack", "Send To Back", "", I::kSendToBack, "", W::kBitmapSelected},
    {"pmLevelUp", "One Level Up", "", I::kLevelUp, "", W::kBitmapSelected},
    {"pmLevelDown", "One Level Down", "", I::kLevelDown, "", W::kBitmapSelected},
    {"N905", "Clockwise 90", "", I::kRotateCw, "", W::kBitmapSelected},
    {"N904", "Counterclockwise 90", "", I::kRotateCcw, "", W::kBitmapSelected},
    {"N58", "Free", "", I::kRotateFree, "", W::kBitmapSelected},
    {"N65", "Horizontal", "", I::kFlipVertical, "", W::kBitmapSelected},
    {"N60", "Vertical", "", I::kFlipHorizontal, "", W::kBitmapSelected},
    {"pmAddBorders", "Add Borders", "", I::kBorders, "", W::kBitmapSelected},
    {"pmRelief", "Relief Contour", "", I::kRelief, "", W::kBitmapSelected},
    {"pmMask", "Mask", "", I::kMask, "", W::kBitmapSelected},
    {"pmCrop", "Crop", "", I::kCropLayer, "", W::kBitmapSelected},
    {"pmClearMask", "Clear Mask", "", I::kRemoveMask, "", W::kBitmapSelected},
    {"pmDuplicate", "Duplicate", "", I::kDuplicate, "", W::kAlways},
    {"pmDelete", "Delete", "", I::kDelete, "", W::kAlways},
};

// Menu entry syntax: "-" is a separator; ">" followed by a name inserts the submenu with that name
// from kMenus, here "N14" (Recent Cards) and "mnExport"; any other entry is an action name from
// kActions.
constexpr sv kFile[] = {"mnFileNew", "mnFileOpen", "Save1", "N3", "-",    ">N14", ">mnExport",
                        "-",         "N62",        "N70",   "-",  "N123", "-",    "N5"};
// The recent-cards submenu holds only the "N15" action, captioned "Empty".
constexpr sv kRecent[] = {"N15"};
constexpr sv kExport[] = {"BMP1", "JPEG1", "GIF1", "PNG1", "TIFF1"};
constexpr sv kEdit[] = {"N17", "N18", "-", "N20", "N21", "N22", "-", "N71", "N98", "-", "N47"};
constexpr sv kImage[] = {"N33", "-",    "N38", "N39", "-",    "N96", "-",
                         "N37", "N114", "-",   "N11", "N121", "N61"};
constexpr sv kProcess[] = {"N77", "N84", "N49", "N111", "-", "N72", "-", "mnFlatten", "N124"};
// Three submenus are nested here, and each is gated by kBitmapSelected in kMenus: ">mnRotate",
// ">mnFlip" and ">mnBorders".
constexpr sv kSelection[] = {"mnBringToFront",
                             "mnSendToBack",
                             "mnLevelUp",
                             "mnLevelDown",
                             "-",
                             ">mnRotate",
                             ">mnFlip",
                             "-",
                             ">mnBorders",
                             "-",
                             "N69",
                             "N54",
                             "N109",
                             "-",
                             "N88",
                             "mnDelete"};
constexpr sv kRotate[] = {"N901", "N902", "N13"};
constexpr sv kFlip[] = {"N24", "N53"};
constexpr sv kBorders[] = {"N107", "N7"};
constexpr sv kView[] = {"N1002", "N35", "-", "N34", "-", ">mnBackground"};
constexpr sv kBackground[] = {"N102", "N103"};
constexpr sv kHelp[] = {"mnHelpTopics", "-", "mnAbout", "mnSupport", "mnSamples", "mnWeb"};
// The layer pop-up mirrors kSelection but uses its own "pm"/"N9xx" actions and its own submenus
// "pmRotate", "pmFlip" and "pmBorders".
constexpr sv kPopup[] = {
    "pmBringToFront", "pmSendToBack", "pmLevelUp",   "pmLevelDown", "-",
    ">pmRotate",      ">pmFlip",      "-",           ">pmBorders",  "-",
    "pmMask",         "pmCrop",       "pmClearMask", "-",           "pmDuplicate",
    "pmDelete"};
constexpr sv kPopupRotate[] = {"N905", "N904", "N58"};
constexpr sv kPopupFlip[] = {"N65", "N60"};
constexpr sv kPopupBorders[] = {"pmAddBorders", "pmRelief"};

// The first seven entries have titles with "&" accelerators and form the menu bar in this order.
// The rest are reached only through ">" references or, for "LayerPopup" (no title), as the pop-up.
// A fourth field gives the submenu's When rule; entries without one leave it at MenuSpec's
// default.
constexpr MenuSpec kMenus[] = {
    {"mnFile", "&File", kFile},
    {"N16", "&Edit", kEdit},
    {"N8", "&Image", kImage},
    {"N40", "&Process", kProcess},
    {"mnArrange", "&Selection", kSelection},
    {"mnView", "&View", kView},
    {"mnHelp", "&Help", kHelp},
    {"N14", "Recent Cards", kRecent},
    {"mnExport", "Export Card To", kExport},
    {"mnRotate", "Rotate", kRotate, W::kBitmapSelected},
    {"mnFlip", "Flip", kFlip, W::kBitmapSelected},
    {"mnBorders", "Borders", kBorders, W::kBitmapSelected},
    {"mnBackground", "Change Background", kBackground},
    {"LayerPopup", "", kPopup},
    {"pmRotate", "Rotate", kPopupRotate, W::kBitmapSelected},
    {"pmFlip", "Flip", kPopupFlip, W::kBitmapSelected},
    {"pmBorders", "Borders", kPopupBorders, W::kBitmapSelected},
};

// Tool bar entries follow the menu syntax without ">" submenus. An entry of the form "name=Other"
// names the action before "=" and carries a second name after it, for example "Save1=SaveIt".
// "UPL" and "DNL" exist only here.
constexpr sv kToolBar[] = {
    "mnFileNew", "mnFileOpen", "Save1=SaveIt", "N70", "-",   "N17=BUndo", "N18=BRedo", "N20", "N21",
    "N22=Paste", "-",          "N96",          "N33", "N39", "N11",       "N72",       "-",   "UPL",
    "DNL",       "-",          "N1002",        "N35", "N34"};

}  // namespace

// Each When value maps onto one or two EnableState flags. Only kEffectTarget and
// kCardAndClipboardPicture combine flags.
bool Holds(When condition, const EnableState& s) noexcept {
  switch (condition) {
    case When::kAlways:
      return true;
    case When::kCard:
      return s.card;
    case When::kEffectTarget:
      // An effect needs an open card and either no layer selected or a bitmap selected. With a
      // card open and a layer selected that is not a bitmap (layer_selected true, bitmap_selected
      // false), the result is true && (false || false), so false.
      return s.card && (!s.layer_selected || s.bitmap_selected);
    case When::kBitmapSelected:
      return s.bitmap_selected;
    case When::kLayerSelected:
      return s.layer_selected;
    case When::kUndoStep:
      return s.undo_step;
    case When::kRedoStep:
      return s.redo_step;
    case When::kClipboardPicture:
      return s.clipboard_picture;
    case When::kCardAndClipboardPicture:
      return s.card && s.clipboard_picture;
    case When::kSaveOffered:
      return s.save_offered;
  }
  // Reached only for a value outside the enumerators, such as one produced by a cast; such a rule
  // is treated as disabled.
  return false;
}

// The spans point into the constexpr arrays above; they do not copy them.
std::span<const ActionSpec> MainActions() { return kActions; }
std::span<const MenuSpec> MainMenus() { return kMenus; }
std::span<const std::string_view> ToolBarEntries() { return kToolBar; }

}  // namespace velmora
