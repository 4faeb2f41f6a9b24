/*
 * Binds selection, copy, cut, paste, paste-as-new and full-screen preview to the document's
 * clipboard functions. Pictures go onto the system clipboard as ARGB32 QImages. They come back
 * through PictureOfClipboardImage, which also reports whether the image had alpha, for PasteLayer.
 */
#include "app/ClipboardCommands.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <cstring>

#include "app/FileCommands.h"
#include "app/FullScreenPreview.h"
#include "app/MainWindow.h"
#include "app/SidePanel.h"
#include "document/Clipboard.h"
#include "widgets/CollapsibleSection.h"
#include "widgets/LayerView.h"

namespace velmora {

// An empty picture gives a null QImage. The row stride is width times 4 bytes; for example, 100
// pixels make 400 bytes.
QImage ClipboardImageOf(const Bitmap32& picture) {
  if (picture.empty()) return {};
  // 0xAARRGGBB words are QImage::Format_ARGB32's pixels; copy() detaches from our buffer.
  return QImage(reinterpret_cast<const uchar*>(picture.Bits()), picture.width(), picture.height(),
                qsizetype(picture.width()) * 4, QImage::Format_ARGB32)
      .copy();
}

// has_alpha is set before the null check, so it is assigned on every path. Copying row by row
// moves only width*4 bytes a row, whatever QImage's bytesPerLine; a 3x2 image copies two rows of
// 12 bytes.
std::optional<Bitmap32> PictureOfClipboardImage(const QImage& image, bool& has_alpha) {
  has_alpha = image.hasAlphaChannel();
  if (image.isNull() || image.width() < 1 || image.height() < 1) return std::nullopt;
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  Bitmap32 picture(argb.width(), argb.height());
  for (int y = 0; y < argb.height(); ++y) {
    std::memcpy(picture.Row(y), argb.constScanLine(y), size_t(argb.width()) * 4);
  }
  return picture;
}

namespace {

FloatPoint ViewCentreOf(MainWindow& window) {
  const QPoint c = window.view()->ViewCentre();
  return {double(c.x()), double(c.y())};
}

void PutOnClipboard(const Bitmap32& picture) {
  QApplication::clipboard()->setImage(ClipboardImageOf(picture));
}

std::optional<Bitmap32> ClipboardPicture(bool& has_alpha) {
  const QMimeData* mime = QApplication::clipboard()->mimeData();
  // No mime data, or data without an image, gives no picture.
  if (!mime || !mime->hasImage()) return std::nullopt;
  return PictureOfClipboardImage(qvariant_cast<QImage>(mime->imageData()), has_alpha);
}

void ShowCardSections(MainWindow& window) {
  SidePanel* panel = window.side_panel();
  const bool card = window.document().HasCard();
  panel->image_section->setVisible(card);
  panel->start_section->setVisible(!card);
  window.ShowCardSize();
}

}  // namespace

void InstallClipboardCommands(MainWindow& window) {
  CardDocument& doc = window.document();
  window.Bind({"N71"}, [&window, &doc] { StartSelection(doc, ViewCentreOf(window)); });
  window.Bind({"N98"}, [&window, &doc] { SelectAll(doc, ViewCentreOf(window)); });
  window.Bind({"N21"}, [&doc] {
    if (std::optional<Bitmap32> picture = CopySelected(doc)) PutOnClipboard(*picture);
  });
  // Only kCut puts a picture on the clipboard; kNeedsFlatten shows a message, and any other
  // outcome does nothing.
  window.Bind({"N20"}, [&window, &doc] {
    CutResult cut = CutSelected(doc);
    if (cut.outcome == CutOutcome::kCut) PutOnClipboard(cut.picture);
    if (cut.outcome == CutOutcome::kNeedsFlatten) {
      window.services().ShowMessage(kCutNeedsFlattenMessage);
    }
  });
  window.Bind({"N22"}, [&window, &doc] {
    if (!doc.HasCard()) return;  // the shortcut works while the item is disabled
    bool has_alpha = false;
    std::optional<Bitmap32> picture = ClipboardPicture(has_alpha);
    if (picture) PasteLayer(doc, std::move(*picture), has_alpha, ViewCentreOf(window));
  });
  // File names are forgotten and Save is offered before the clipboard is read. The side panel
  // switches sections only when a picture was pasted.
  window.Bind({"N47"}, [&window, &doc] {
    if (doc.HasCard() && !window.services().ConfirmSave()) return;
    FileCommandsOf(window).ForgetFileNames();
    window.SetSaveOffered(true);
    bool has_alpha = false;
    std::optional<Bitmap32> picture = ClipboardPicture(has_alpha);
    if (picture) {
      PasteAsNew(doc, std::move(*picture));
      ShowCardSections(window);
    }
  });

  // The preview is made once and reused. It shows the composed card, and the viewport is repainted
  // after it closes.
  auto* preview = new FullScreenPreview(&window);
  window.Bind({"N34"}, [&window, &doc, preview] {
    const QImage picture = ClipboardImageOf(doc.ComposePicture());
    preview->Run(picture);
    window.view()->viewport()->update();
  });
}

}  // namespace velmora
