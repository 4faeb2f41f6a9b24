// The Print dialog's job path as one process, for whole-process timing beside other programs:
//   bench_print_dialog_job CARD OUT.pdf [actual|fit]
// opens the dialog on the card with an A4 sheet, chooses the placement, presses "Print" and
// answers the save dialog with OUT.pdf. Exit code 0 when the card was printed.

#include <QAbstractButton>
#include <QApplication>
#include <QPageSize>
#include <QPrinter>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "graphics/Error.h"
#include "imageio/PictureIO.h"
#include "print/PrintDialog.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s CARD OUT.pdf [actual|fit]\n", argv[0]);
    return 2;
  }
  const std::string placement = argc > 3 ? argv[3] : "actual";
  try {
    const velmora::Bitmap32 card = velmora::LoadPicture(argv[1]);
    velmora::PrintDialog dialog;
    dialog.printer().setPageSize(QPageSize(QPageSize::A4));
    const QString out = QString::fromLocal8Bit(argv[2]);
    dialog.ask_pdf_name = [&](const QString&) { return out; };
    dialog.show_error = [](const QString& text) {
      std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    };
    QTimer::singleShot(0, &dialog, [&] {
      dialog.findChild<QAbstractButton*>(placement == "fit" ? "Fit" : "Orig")->click();
      dialog.findChild<QAbstractButton*>("Button1")->click();
      if (dialog.isVisible()) dialog.reject();
    });
    return dialog.Run(card, "card") ? 0 : 1;
  } catch (const velmora::Error& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
