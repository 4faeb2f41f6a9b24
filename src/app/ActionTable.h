#pragma once

// The main window's menu items, tool buttons and context-menu items as tables: each item by its
// form name, with its caption, shortcut, icon, hint and the condition under which it is enabled,
// and each menu as a list of item names.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "widgets/Icons.h"

namespace velmora {

// When an item is enabled. The window evaluates every item's condition in one loop whenever the
// card, the clipboard or the file state changes and when a menu opens; an item whose command is
// not built yet stays disabled whatever its condition says.
enum class When : uint8_t {
  kAlways,
  kCard,                     // a card is open (the base image is not empty)
  kEffectTarget,             // a card is open, and a selected layer is a bitmap layer
  kBitmapSelected,           // the selected layer is a bitmap layer
  kLayerSelected,            // any layer (bitmap or frame) is selected
  kUndoStep,                 // the undo slot holds a step
  kRedoStep,                 // the redo slot holds a step
  kClipboardPicture,         // the clipboard holds a picture
  kCardAndClipboardPicture,  // both
  kSaveOffered,              // the file commands offer Save (see EnableState::save_offered)
};

// What the conditions read.
struct EnableState {
  bool card = false;
  bool layer_selected = false;
  bool bitmap_selected = false;
  bool undo_step = false;
  bool redo_step = false;
  bool clipboard_picture = false;
  // Save is offered after New and Save As, after opening a file whose extension Save writes
  // again, and for any card once the File menu has been opened.
  bool save_offered = false;
};

bool Holds(When condition, const EnableState& state) noexcept;

struct ActionSpec {
  std::string_view name;      // the form name, used as the QAction's object name
  std::string_view text;      // the caption
  std::string_view shortcut;  // QKeySequence text, empty for none
  std::optional<IconId> icon;
  std::string_view hint;  // tool tip where it differs from the caption
  When enabled_when = When::kAlways;
};

// A menu: its form name, caption and entries. An entry is an action name, "-" for a separator,
// or ">name" for a submenu defined in the same table.
struct MenuSpec {
  std::string_view name;
  std::string_view title;
  std::span<const std::string_view> entries;
  When enabled_when = When::kAlways;  // of a submenu's own entry in the menu above it
};

std::span<const ActionSpec> MainActions();
// The menu bar's menus in order, then their submenus, then the layer pop-up menu and its
// submenus. Top-level menus are those not named by a ">" entry; "LayerPopup" is the pop-up.
std::span<const MenuSpec> MainMenus();
// The tool bar: action names (a tool button's own form name after a '=', e.g. "Save1=SaveIt"),
// "-" for separators.
std::span<const std::string_view> ToolBarEntries();

}  // namespace velmora
