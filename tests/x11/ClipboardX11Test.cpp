// The clipboard shared with other programs on a real X server: a picture copied in the window
// reads back with xclip as PNG, and a PNG that xclip offers pastes as a layer.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QImage>
#include <QMimeData>
#include <QProcess>

#include "WindowTest.h"

namespace velmora {
namespace {

constexpr Color32 kRed = 0xFFFF0000, kBlue = 0xFF0000FF;

// Keeps the event loop running (the window serves the clipboard from it) until `done` or a
// timeout.
template <typename Done>
bool SpinUntil(Done done, int timeout_ms = 10000) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > timeout_ms) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  return true;
}

class ClipboardX11Test : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    QApplication::clipboard()->clear();
    doc().NewCanvas(40, 30, kRed);
    doc().MutableBaseImage().FillRect({20, 0, 40, 30}, kBlue);
    doc().Changed();
  }
  void Trigger(const char* name) { window->action(name)->trigger(); }
};

TEST_F(ClipboardX11Test, CopiedPictureReadsBackWithXclip) {
  Trigger("N98");  // Select All
  Trigger("N21");  // Copy
  QProcess xclip;
  xclip.start("xclip", {"-selection", "clipboard", "-t", "image/png", "-o"});
  ASSERT_TRUE(SpinUntil([&] { return xclip.state() == QProcess::NotRunning; }))
      << "xclip did not get the picture";
  ASSERT_EQ(xclip.exitCode(), 0) << xclip.readAllStandardError().toStdString();
  const QImage read = QImage::fromData(xclip.readAllStandardOutput(), "PNG");
  ASSERT_EQ(read.size(), QSize(40, 30));
  EXPECT_EQ(read.pixel(5, 5), kRed);
  EXPECT_EQ(read.pixel(35, 25), kBlue);
}

TEST_F(ClipboardX11Test, PngOfferedByXclipPastesAsALayer) {
  QImage picture(12, 8, QImage::Format_ARGB32);
  picture.fill(QColor(0, 200, 0, 255));
  picture.setPixel(11, 7, qRgba(255, 255, 0, 255));
  const QString file = QString::fromStdString(folder.path() + "/offer.png");
  ASSERT_TRUE(picture.save(file, "PNG"));
  // xclip stays behind as the clipboard's owner until another program takes it.
  ASSERT_EQ(QProcess::execute("xclip", {"-selection", "clipboard", "-t", "image/png", "-i", file}),
            0);
  // Until xclip has taken the clipboard over, what is there may still be this program's own.
  ASSERT_TRUE(SpinUntil([] {
    QClipboard* clipboard = QApplication::clipboard();
    const QMimeData* data = clipboard->mimeData();
    return !clipboard->ownsClipboard() && data && data->hasImage();
  })) << "the window never saw the picture on the clipboard";
  ASSERT_TRUE(SpinUntil([&] { return Enabled("N22"); }));

  const int layers = doc().LayerCount();
  Trigger("N22");  // Paste
  ASSERT_EQ(doc().LayerCount(), layers + 1);
  const BitmapLayer* pasted = doc().SelectedBitmap();
  ASSERT_NE(pasted, nullptr);
  ASSERT_EQ(pasted->bitmap().width(), 12);
  ASSERT_EQ(pasted->bitmap().height(), 8);
  EXPECT_EQ(pasted->bitmap().Pixel(0, 0), 0xFF00C800u);
  EXPECT_EQ(pasted->bitmap().Pixel(11, 7), 0xFFFFFF00u);
  QApplication::clipboard()->clear();  // lets xclip go
}

}  // namespace
}  // namespace velmora
