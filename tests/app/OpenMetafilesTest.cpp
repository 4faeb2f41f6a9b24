// Metafile pictures through the window's items: Open makes one the card, Add New Photo a layer,
// and a damaged one is one error message that leaves the card.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <fstream>

#include "MetafileFiles.h"
#include "WindowTest.h"

namespace velmora {
namespace {

class OpenMetafilesTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    window->services().show_message = [this](const QString& text, bool is_error) {
      if (is_error) errors << text;
    };
  }
  std::string Write(const char* name, const std::vector<uint8_t>& bytes) {
    const std::string path = folder / name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
  }

  QStringList errors;
};

TEST_F(OpenMetafilesTest, OpenAndAddNewPhotoReadThem) {
  // The card: a red left half on white.
  const std::string card = Write("card.emf", testing::EmfWriter({0, 0, 39, 19}, {0, 0, 1016, 508})
                                                 .Brush(1, testing::kColorRefRed)
                                                 .Rectangle({0, 0, 20, 20})
                                                 .Finish());
  files().ask_open_name = [&] { return QString::fromStdString(card); };
  window->action("mnFileOpen")->trigger();
  ASSERT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  ASSERT_EQ(doc().base_image().width(), 40);
  EXPECT_EQ(doc().base_image().Pixel(5, 10), 0xFFFF0000u);
  EXPECT_EQ(doc().base_image().Pixel(35, 10), 0xFFFFFFFFu);
  EXPECT_FALSE(Enabled("Save1")) << "Save writes only the formats it can";

  // The photo has text, which the window's fonts draw.
  const std::string photo = Write("photo.wmf", testing::WmfWriter({0, 0, 16, 8})
                                                   .Brush(testing::kColorRefBlue)
                                                   .Rectangle({0, 0, 16, 8})
                                                   .Text(0, 0, "Hi")
                                                   .Finish(testing::WmfPlaceable{0, 0, 16, 8, 96}));
  window->services().ask_picture_name = [&] { return QString::fromStdString(photo); };
  window->action("N96")->trigger();
  ASSERT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  ASSERT_EQ(doc().LayerCount(), 1);
  const BitmapLayer* layer = doc().SelectedBitmap();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->bitmap().width(), 16);
  EXPECT_EQ(layer->bitmap().Pixel(15, 7), 0xFF0000FFu);

  // A damaged one: the message names the file, the card and its layer stay.
  const std::string damaged = Write("damaged.wmf", {0xD7, 0xCD, 0xC6, 0x9A, 0, 0});
  window->services().ask_picture_name = [&] { return QString::fromStdString(damaged); };
  window->action("N96")->trigger();
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].contains("damaged.wmf: truncated")) << errors[0].toStdString();
  EXPECT_EQ(doc().LayerCount(), 1);
}

// Glyph-indexed text makes the EMF library find the font's file through fontconfig, which the
// window has used long before; the library's clean-up of fontconfig must not end the drawing.
TEST_F(OpenMetafilesTest, GlyphIndexedTextOpensAfterTheWindowUsedItsFonts) {
  QImage drawn(64, 32, QImage::Format_ARGB32);
  drawn.fill(Qt::white);
  QPainter(&drawn).drawText(2, 20, "Hi");
  const std::string path = Write("glyphs.emf", testing::EmfWriter({0, 0, 39, 19}, {0, 0, 1016, 508})
                                                   .Brush(1, testing::kColorRefRed)
                                                   .Rectangle({0, 0, 20, 20})
                                                   .Font(2, -14, u"Liberation Sans")
                                                   .Text(22, 2, u"\x0024", 0x10)
                                                   .Text(30, 2, u"\x0025", 0x10)
                                                   .Finish());
  files().ask_open_name = [&] { return QString::fromStdString(path); };
  window->action("mnFileOpen")->trigger();
  ASSERT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  ASSERT_EQ(doc().base_image().width(), 40);
  EXPECT_EQ(doc().base_image().Pixel(5, 10), 0xFFFF0000u);
}

}  // namespace
}  // namespace velmora
