// Writes the decorative material as the program's features show it, to look at it (run by
// tools/material-previews):
//   material-previews OUT_DIR
// OUT_DIR/frames: every frame tile built round a photo (strips and mitred corners);
// OUT_DIR/borders: every pattern's list icon (enlarged 4 times) beside it tiled as a border;
// OUT_DIR/textures: every texture tiled over an 1800 x 1200 card at the default 15 %.

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "MaterialPreview.h"
#include "graphics/Draw.h"
#include "imageio/PictureIO.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// --- pictures to look at -----------------------------------------------------------------------

std::vector<fs::path> PicturesOf(const std::string& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(fs::path(VELMORA_DATA_DIR) / folder)) {
    files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

void Save(const Bitmap32& picture, const fs::path& path) {
  SaveOptions options;
  options.format = PictureFormat::kPng;
  SavePicture(path.string(), picture, options);
}

void WritePreviews(const fs::path& dir) {
  for (const char* sub : {"frames", "borders", "textures"}) fs::create_directories(dir / sub);
  const Bitmap32 photo = SamplePhoto(600, 400);
  for (const fs::path& tile : PicturesOf("SFrames")) {
    Save(FramePreview(LoadPicture(tile.string()), photo, 10),
         dir / "frames" / (tile.stem().string() + ".png"));
  }
  // The icons as the list shows them, enlarged 4 times, in one row a pattern.
  const auto patterns = PicturesOf("Patterns");
  const Bitmap32 small_photo = SamplePhoto(160, 60);
  for (const fs::path& file : patterns) {
    const Bitmap32 pattern = LoadPicture(file.string());
    const Bitmap32 icon = Resized(PatternIcon(pattern), 64, 64, StretchFilter::kNearest);
    const Bitmap32 border = BorderPreview(pattern, small_photo, 20, 3, 0xFFFFFFFF);
    Bitmap32 sheet(64 + 8 + border.width(), std::max(64, border.height()), 0xFFD0D0D0);
    Draw(sheet, 0, 0, icon);
    Draw(sheet, 72, 0, border);
    Save(sheet, dir / "borders" / (file.stem().string() + ".png"));
  }
  for (const fs::path& texture : PicturesOf("Textures")) {
    Save(TexturePage(LoadPicture(texture.string()), 1800, 1200),
         dir / "textures" / (texture.stem().string() + ".png"));
  }
}

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: material-previews OUT_DIR\n");
    return 2;
  }
  try {
    velmora::WritePreviews(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "material-previews: %s\n", e.what());
    return 1;
  }
  return 0;
}
