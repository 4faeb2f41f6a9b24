/*
 * Connects the layer commands to menu items, pop-up items, side-panel controls and the view's
 * mouse callbacks. Each one calls a document operation on the selected layer. Items bound through
 * Bind, and the buttons wrapped by run, go through services.Run. LayerPanelMirror, owned by the
 * window, copies the selected bitmap layer's settings back into the "Layer Properties" controls
 * whenever the selection changes. The panel's Mask button follows the enabled state of the Add
 * Mask item and triggers that item.
 */
#include "app/LayerCommands.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <memory>

#include "app/MainWindow.h"
#include "app/NativePath.h"
#include "app/SidePanel.h"
#include "document/LayerOperations.h"
#include "document/ResizeRule.h"
#include "widgets/GaugeBar.h"
#include "widgets/LayerView.h"

namespace velmora {
namespace {

// The "Layer Properties" controls show the selected bitmap layer's settings.
class LayerPanelMirror : public DocumentObserver {
 public:
  LayerPanelMirror(CardDocument& doc, SidePanel* panel) : doc_(doc), panel_(panel) {}

  // With no bitmap selected, the method returns early and the controls keep the values they last
  // showed.
  void OnSelectionChanged(SelectionPanel) override {
    const BitmapLayer* b = doc_.SelectedBitmap();
    if (!b) return;
    // Blocking stops the opacity slider's valueChanged, which is connected to SetSelectedOpacity,
    // from writing the same value straight back to the layer as a change.
    const QSignalBlocker b1(panel_->layer_opacity), b2(panel_->layer_interpolate),
        b3(panel_->cropped);
    panel_->layer_opacity->setValue(b->opacity());
    // The box is ticked only for the linear stretch filter; any other filter shows it unticked.
    panel_->layer_interpolate->setChecked(b->bitmap().stretch_filter() == StretchFilter::kLinear);
    panel_->cropped->setChecked(b->cropped());
  }

 private:
  // The window owns both this observer and the card, and its destructor removes the observer
  // before the card goes.
  CardDocument& doc_;
  SidePanel* panel_;
};

void AddNewPhoto(MainWindow& window) {
  // An empty name ends the command without touching the card.
  const QString path = window.services().AskPictureName("Add New Photo");
  if (!path.isEmpty()) AddPhotoFile(window, path);
}

void BindMouse(MainWindow& window) {
  CardDocument& doc = window.document();
  LayerView* view = window.view();
  SidePanel* panel = window.side_panel();
  // Whatever layer the view reports under the pointer goes to ClickLayer, which decides the
  // selection.
  view->on_click = [&doc](Layer* hit, Qt::MouseButton) { ClickLayer(doc, hit); };
  view->on_resize = [&window, panel](const FloatRect& old_rect, FloatRect& proposed,
                                     DragHandle handle, bool ctrl) {
    // The context is rebuilt on every resize step, so a change to the panel's boxes takes effect
    // in the middle of a drag.
    ResizeContext context;
    context.ctrl = ctrl;
    context.keep_proportions = panel->keep_proportions->isChecked();
    context.crop_ratio = panel->crop_ratios->currentIndex();
    context.portrait = panel->portrait->isChecked();
    // A frame's size stays in the status bar while its handle moves, over the card's size
    // that every change of the card would show.
    if (auto status = ApplyResizeRule(window.document(), context, old_rect, proposed, handle)) {
      window.HoldStatusSize(QString::fromStdString(*status));
    }
  };
  // Ending a drag lifts the hold, so the next ShowCardSize shows the card's size again.
  view->on_drag_finished = [&window] { window.ReleaseCardSize(); };
  view->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(view, &QWidget::customContextMenuRequested, &window,
                   [&window, &doc, view](const QPoint& p) {
                     // A right-click with no layer selected shows no pop-up at all.
                     if (!doc.selected_layer()) return;
                     window.UpdateMenus();
                     window.menu("LayerPopup")->exec(view->mapToGlobal(p));
                   });
  // The Delete key deletes through the same error boundary as the menu's Delete item.
  QObject::connect(view, &LayerView::deletePressed, &window,
                   [&window, &doc] { window.services().Run([&doc] { DeleteSelected(doc); }); });
}

}  // namespace

// The view's centre, in integer view coordinates, becomes the new layer's centre as doubles.
void AddPhotoFile(MainWindow& window, const QString& path) {
  const QPoint c = window.view()->ViewCentre();
  AddPhotoLayerFromFile(window.document(), NativePath(path), {double(c.x()), double(c.y())});
}

void InstallLayerCommands(MainWindow& window) {
  CardDocument& doc = window.document();
  SidePanel* panel = window.side_panel();

  window.Bind({"N96"}, [&window] { AddNewPhoto(window); });
  window.Bind({"mnFlatten"}, [&doc] { FlattenLayers(doc); });
  // Each row binds every listed item to ReorderSelected with that row's number.
  const struct {
    std::initializer_list<const char*> names;
    int command;
  } reorders[] = {{{"mnBringToFront", "pmBringToFront", "UPL"}, 1},
                  {{"mnSendToBack", "pmSendToBack", "DNL"}, 2},
                  {{"mnLevelUp", "pmLevelUp"}, 3},
                  {{"mnLevelDown", "pmLevelDown"}, 4}};
  for (const auto& r : reorders) {
    // The number is copied into each lambda, so every item keeps the number of its own row.
    window.Bind(r.names, [&doc, c = r.command] { ReorderSelected(doc, c); });
  }
  window.Bind({"N88", "pmDuplicate"}, [&doc] { DuplicateSelected(doc); });
  window.Bind({"mnDelete", "pmDelete"}, [&doc] { DeleteSelected(doc); });
  BindMouse(window);

  // The side panel's controls go through the same error boundary as the items.
  WindowServices& services = window.services();
  // run returns a slot that holds its own copy of the command and calls services.Run with it when
  // the signal fires.
  const auto run = [&services](std::function<void()> command) {
    return [&services, command] { services.Run(command); };
  };
  QObject::connect(panel->add_photo_button, &QPushButton::clicked, &window,
                   run([&window] { AddNewPhoto(window); }));
  QObject::connect(panel->image_interpolate, &QCheckBox::clicked, &window,
                   [&doc](bool on) { SetPictureInterpolation(doc, on); });
  QObject::connect(panel->layer_opacity, &QSlider::valueChanged, &window,
                   [&doc](int v) { SetSelectedOpacity(doc, v); });
  QObject::connect(panel->layer_interpolate, &QCheckBox::clicked, &window,
                   [&doc](bool on) { SetSelectedInterpolation(doc, on); });
  // "Keep Proportions" shares its click handler with the hidden "Cropped" box, which keeps the
  // selected layer's own value.
  QObject::connect(panel->keep_proportions, &QCheckBox::clicked, &window,
                   [&doc, panel] { SetSelectedCropped(doc, panel->cropped->isChecked()); });
  QObject::connect(panel->delete_button, &QPushButton::clicked, &window, run([&doc] {
                     DeleteSelected(doc);
                     // Unlike the menu's Delete, the panel's button also sets the card's modified
                     // mark after deleting.
                     doc.set_modified_mark(kMarkChanged);
                   }));
  QObject::connect(panel->duplicate_button, &QPushButton::clicked, &window,
                   run([&doc] { DuplicateSelected(doc); }));
  // "Mask" belongs to the mask dialog: it acts as the Selection menu's Add Mask item does.
  QAction* add_mask = window.action("N69");
  // QAction::changed fires when the item's enabled state changes, and this copies that state onto
  // the button.
  const auto follow_mask_item = [panel, add_mask] {
    panel->mask_button->setEnabled(add_mask->isEnabled());
  };
  QObject::connect(add_mask, &QAction::changed, panel->mask_button, follow_mask_item);
  // The click triggers the item itself, so it runs the command bound to the item inside that
  // binding's error boundary.
  QObject::connect(panel->mask_button, &QPushButton::clicked, add_mask, &QAction::trigger);
  // The button starts in step with the item before any change is signalled.
  follow_mask_item();

  // Ownership passes to the window, which also registers the observer with the card.
  window.AdoptObserver(std::make_unique<LayerPanelMirror>(doc, panel));
}

}  // namespace velmora
