#include "app/GeometryCommands.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include "app/MainWindow.h"
#include "app/SidePanel.h"
#include "effects/CropCanvas.h"
#include "effects/GeometryTransforms.h"
#include "effects/ImageSizeDialog.h"
#include "effects/PerspectiveDialog.h"
#include "effects/RotateDialog.h"
#include "widgets/LayerView.h"

namespace velmora {

void InstallGeometryCommands(MainWindow& window) {
  CardDocument& doc = window.document();
  auto* rotate = new RotateDialog(doc, &window);
  auto* image_size = new ImageSizeDialog(&window);
  auto* perspective = new PerspectiveDialog(doc, &window);

  // The two menus name the flips the other way round: the main menu's "Vertical" and the
  // pop-up's "Horizontal" both flip top to bottom.
  window.Bind({"N901", "N905"}, [&doc] { RotateLayer90(doc, TurnDirection::kClockwise); });
  window.Bind({"N902", "N904"}, [&doc] { RotateLayer90(doc, TurnDirection::kCounterclockwise); });
  window.Bind({"N24", "N65"}, [&doc] { FlipLayer(doc, FlipDirection::kTopToBottom); });
  window.Bind({"N53", "N60"}, [&doc] { FlipLayer(doc, FlipDirection::kLeftToRight); });
  window.Bind({"N13", "N58"}, [&doc, rotate] {
    if (doc.SelectedBitmap()) rotate->Run();
  });
  window.Bind({"N37"}, [&doc, image_size] {
    const Bitmap32& base = doc.base_image();
    if (!doc.HasCard() || !image_size->Run(base.width(), base.height())) return;
    ResizeImage(doc, image_size->width(), image_size->height(), image_size->method().filter);
  });
  window.Bind({"N114"}, [&window, &doc] {
    const QPoint c = window.view()->ViewCentre();
    StartCropCanvas(doc, {double(c.x()), double(c.y())});
  });
  window.Bind({"N124"}, [&doc, perspective] {
    if (doc.HasCard()) perspective->Run();
  });

  SidePanel* panel = window.side_panel();
  const auto fit = [&doc, panel] {
    FitCropToRatio(doc, panel->crop_ratios->currentIndex(), panel->portrait->isChecked());
  };
  QObject::connect(panel->crop_ratios, &QComboBox::currentIndexChanged, &window, fit);
  QObject::connect(panel->portrait, &QCheckBox::clicked, &window, fit);
  QObject::connect(panel->crop_ok, &QPushButton::clicked, &window, [&window, &doc] {
    window.services().Run([&doc] { ApplyCropCanvas(doc); });
    window.ShowCardSize();
  });
  QObject::connect(panel->crop_cancel, &QPushButton::clicked, &window, [&window, &doc] {
    CancelCropCanvas(doc);
    window.ShowCardSize();
  });
  // The proportions go back to "Free" whenever the window is active again after another window
  // (a dialog closing); not when the list's own drop-down closes.
  QObject::connect(&window, &MainWindow::activatedAgain, panel->crop_ratios,
                   [panel] { panel->crop_ratios->setCurrentIndex(0); });
}

}  // namespace velmora
