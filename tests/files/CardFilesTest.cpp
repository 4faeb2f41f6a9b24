/*
 * Tests how card file names are read and how cards are written to and opened from disk. The first
 * two tests check pure name and filter rules through tables and exact strings. The rules cover the
 * extension, the save kind, whether saving is offered after opening, whether the name is a
 * project, the appended extension and the dialog filter text. The disk tests use a fixture that
 * gives each test an empty per-process folder. They round-trip cards through WriteCard and
 * OpenCardFile and check that a failed open leaves the target document as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "files/CardFiles.h"
#include "graphics/Error.h"
#include "imageio/PictureIO.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

TEST(CardFiles, NameRules) {
  // One row per name: its extension, its save kind (nullopt where the spelling is mixed case),
  // whether saving is offered after opening, and whether it is a project name. ".Vlm" has no save
  // kind yet still counts as a project, and "/home/a.b/noext" shows that a dot in a folder name
  // gives no extension.
  const struct {
    std::string name;
    std::string extension;
    std::optional<CardFileKind> save_kind;
    // In the table this is true for JPEG, GIF and project names and false for PNG and TIFF, and
    // for every name with no save kind.
    bool offered_after_opening;
    bool project;
  } cases[] = {
      {"/home/a/photo.JPG", ".JPG", CardFileKind::kJpeg, true, false},
      {"/home/a/photo.Jpg", ".Jpg", std::nullopt, false, false},
      {"/home/a/photo.png", ".png", CardFileKind::kPng, false, false},
      {"/home/a/card.vlm", ".vlm", CardFileKind::kProject, true, true},
      {"/home/a/card.VLM", ".VLM", CardFileKind::kProject, true, true},
      {"/home/a/card.Vlm", ".Vlm", std::nullopt, false, true},
      {"/home/a/scan.tif", ".tif", CardFileKind::kTiff, false, false},
      {"/home/a.b/noext", "", std::nullopt, false, false},
      {"/home/a/anim.GIF", ".GIF", CardFileKind::kGif, true, false},
      {"/home/a/pic.jpeg", ".jpeg", CardFileKind::kJpeg, true, false},
  };
  // Each expectation streams the name, so a failure points at the row that broke.
  for (const auto& c : cases) {
    EXPECT_EQ(ExtensionOf(c.name), c.extension) << c.name;
    EXPECT_EQ(SaveKindOf(c.name), c.save_kind) << c.name;
    EXPECT_EQ(SaveOfferedAfterOpening(c.name), c.offered_after_opening) << c.name;
    EXPECT_EQ(IsProjectName(c.name), c.project) << c.name;
  }
  // The extension is appended only when the typed name does not already end with it.
  EXPECT_EQ(NameWithExtension("card", ".vlm"), "card.vlm");
  EXPECT_EQ(NameWithExtension("card.vlm", ".vlm"), "card.vlm");
  // The ending check here accepts the upper-case ".VLM", so nothing is appended.
  EXPECT_EQ(NameWithExtension("card.VLM", ".vlm"), "card.VLM");
  // A different extension is not replaced; the requested one is added after it.
  EXPECT_EQ(NameWithExtension("card.png", ".vlm"), "card.png.vlm");
  EXPECT_EQ(SaveFilters().size(), 6u);
  // GIF is the fifth of the six save filters, index 4 counted from zero.
  EXPECT_EQ(SaveFilterOf(CardFileKind::kGif).index, 4);
}

// The open dialogs list their formats in the program's order; the picture dialog is the same list
// without projects.
TEST(CardFiles, OpenFiltersFollowTheDialogsOrder) {
  // The combined pattern puts *.vlm first, while the project entry sits second to last among the
  // single entries.
  EXPECT_EQ(OpenFilterText(),
            "All supported formats (*.vlm *.gif *.jpg *.jpeg *.bmp *.ico *.emf *.wmf *.png);;"
            "GIF Image (*.gif);;JPEG Image File (*.jpg *.jpeg);;Bitmaps (*.bmp);;Icons (*.ico);;"
            "Enhanced Metafiles (*.emf);;Metafiles (*.wmf);;Greeting Card Project (*.vlm);;"
            "PNG Image (*.png)");
  EXPECT_EQ(PictureFilterText(),
            "All supported formats (*.gif *.jpg *.jpeg *.bmp *.ico *.emf *.wmf *.png);;"
            "GIF Image (*.gif);;JPEG Image File (*.jpg *.jpeg);;Bitmaps (*.bmp);;Icons (*.ico);;"
            "Enhanced Metafiles (*.emf);;Metafiles (*.wmf);;PNG Image (*.png)");
}

// Each test starts from an empty folder named by process id, so runs in separate processes do not
// share files. The remove_all in SetUp clears anything an interrupted earlier run left behind.
class CardFilesOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("velmora_cardfiles_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string File(const char* name) const { return (dir / name).string(); }
  fs::path dir;
};

// The left four columns of the 8 x 8 card are made fully transparent, and pixel (1, 1) lies inside
// them. Only the BMP round trip brings back alpha 0; JPEG, PNG and TIFF come back with alpha 255.
TEST_F(CardFilesOnDisk, TransparencySurvivesBmpButNotJpegPngTiff) {
  CardDocument doc;
  doc.NewCanvas(8, 8, 0xFFFFFFFF);
  doc.MutableBaseImage().FillRect({0, 0, 4, 8}, 0x00FFFFFF);  // a cut-out area
  SaveOptions options;
  for (auto [name, kind] :
       {std::pair{"c.bmp", CardFileKind::kBmp}, std::pair{"c.jpg", CardFileKind::kJpeg},
        std::pair{"c.png", CardFileKind::kPng}, std::pair{"c.tif", CardFileKind::kTiff}}) {
    WriteCard(doc, File(name), kind, options);
    CardDocument back;
    OpenCardFile(back, File(name));
    const uint32_t alpha = AlphaOf(back.base_image().Pixel(1, 1));
    EXPECT_EQ(alpha, kind == CardFileKind::kBmp ? 0u : 255u) << name;
  }
}

// Opening a missing file must throw Error without touching the card: the 3 x 3 base keeps its
// colour after both a picture name and a project name fail.
TEST_F(CardFilesOnDisk, UnreadableFileLeavesTheCard) {
  CardDocument doc;
  doc.NewCanvas(3, 3, 0xFF102030);
  for (const char* name : {"missing.png", "missing.vlm"}) {
    EXPECT_THROW(OpenCardFile(doc, File(name)), Error) << name;
    EXPECT_EQ(doc.base_image().Pixel(0, 0), 0xFF102030u) << name;
  }
  // A project saved and opened again through the same path.
  doc.AppendBitmapLayer(Bitmap32(2, 2, 0xFF00FF00), {0, 0, 2, 2});
  // Empty braces give default SaveOptions.
  WriteCard(doc, File("card.vlm"), CardFileKind::kProject, {});
  CardDocument back;
  OpenCardFile(back, File("card.vlm"));
  EXPECT_EQ(back.LayerCount(), 1);
  // A project named in mixed case still opens as a project, not as its first picture.
  fs::copy_file(File("card.vlm"), File("card.Vlm"));
  CardDocument mixed;
  // ".Vlm" has no save kind but IsProjectName accepts it, so the project reader is used. That is
  // why there is one layer and the 3-pixel base width, not the 2-pixel layer picture.
  OpenCardFile(mixed, File("card.Vlm"));
  EXPECT_EQ(mixed.LayerCount(), 1);
  EXPECT_EQ(mixed.base_image().width(), 3);
}

}  // namespace
}  // namespace velmora
