// Makes the program's decorative material, the data folders beside the program:
//   velmora-content OUT SOURCES FOLDER...   makes OUT/<FOLDER> for each FOLDER ("all": every one)
// SOURCES is the project's content/ folder (lists of clip art, greeting texts). Each folder is
// made in a new folder beside it and renamed into place when complete, so a failed run leaves
// the folder as it was. Runs at build time without a display (the offscreen platform).

#include <unistd.h>

#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <string>

#include "ContentSupport.h"
#include "graphics/Error.h"

namespace velmora::content {
namespace {

const FolderGenerator* FindGenerator(std::string_view folder) {
  for (const FolderGenerator& g : FolderGenerators()) {
    if (g.folder == folder) return &g;
  }
  return nullptr;
}

void MakeFolder(const FolderGenerator& generator, const fs::path& out, const fs::path& sources) {
  const auto start = std::chrono::steady_clock::now();
  const std::string name(generator.folder);
  const std::string suffix = ".making-" + std::to_string(::getpid());
  Context context;
  context.out = out / (name + suffix);
  context.scratch = out / (name + suffix + "-scratch");
  context.sources = sources;
  const char* clip_art = std::getenv("VELMORA_CLIPART");
  context.clip_art = clip_art && *clip_art ? clip_art : "/usr/share/openclipart/svg";
  fs::remove_all(context.out);
  fs::remove_all(context.scratch);
  fs::create_directories(context.out);
  fs::create_directories(context.scratch);
  try {
    generator.make(context);
  } catch (...) {
    fs::remove_all(context.out);
    fs::remove_all(context.scratch);
    throw;
  }
  fs::remove_all(context.scratch);
  fs::remove_all(out / name);
  fs::rename(context.out, out / name);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("velmora-content: %s made in %.2f s\n", name.c_str(), seconds);
}

int Run(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: velmora-content OUT SOURCES FOLDER...|all\n");
    return 2;
  }
  const fs::path out = argv[1], sources = argv[2];
  std::vector<const FolderGenerator*> chosen;
  for (int i = 3; i < argc; ++i) {
    const std::string_view folder = argv[i];
    if (folder == "all") {
      for (const FolderGenerator& g : FolderGenerators()) chosen.push_back(&g);
    } else if (const FolderGenerator* g = FindGenerator(folder)) {
      chosen.push_back(g);
    } else {
      std::fprintf(stderr, "velmora-content: no generator for the folder '%s'\n", argv[i]);
      return 2;
    }
  }
  fs::create_directories(out);
  for (const FolderGenerator* g : chosen) MakeFolder(*g, out, sources);
  return 0;
}

}  // namespace
}  // namespace velmora::content

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  try {
    return velmora::content::Run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "velmora-content: %s\n", e.what());
    return 1;
  }
}
