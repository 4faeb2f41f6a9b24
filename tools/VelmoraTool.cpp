// velmora-tool: Velmora's command-line entry point for batch work on cards and pictures.

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ToolCommand.h"
#include "graphics/Error.h"
#include "imageio/MetafileCodec.h"

namespace {

using velmora::tool::Commands;

int Usage(FILE* out, int code) {
  std::fputs(
      "Usage: velmora-tool COMMAND [ARGUMENTS]\n"
      "\n"
      "Works on Velmora cards (.vlm) and pictures from the command line.\n"
      "\n"
      "Commands:\n",
      out);
  for (const auto& c : Commands()) {
    std::fprintf(out, "  %.*s %.*s\n      %.*s\n", int(c.name.size()), c.name.data(),
                 int(c.usage.size()), c.usage.data(), int(c.summary.size()), c.summary.data());
  }
  std::fputs(
      "\n"
      "Options:\n"
      "  --help       show this help and exit\n"
      "  --version    show the version and exit\n",
      out);
  return code;
}

// Qt's GUI application, made at most once, on the main thread, and kept until the program ends.
int gui_argc = 1;
char** gui_argv = nullptr;
// main()'s own, so that the application ends before the program's static objects do.
std::optional<QGuiApplication>* gui = nullptr;
const std::thread::id main_thread = std::this_thread::get_id();

bool MakeGuiApplication() {
  if (gui == nullptr) return false;
  if (!gui->has_value() && std::this_thread::get_id() == main_thread) {
    gui->emplace(gui_argc, gui_argv);
  }
  return gui->has_value();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage(stderr, 2);
  const std::string command = argv[1];
  if (command == "--help" || command == "-h" || command == "help") return Usage(stdout, 0);
  if (command == "--version") {
    std::printf("velmora-tool %s\n", VELMORA_VERSION);
    return 0;
  }
  const std::vector<std::string> arguments(argv + 2, argv + argc);
  // Text needs Qt's font machinery (captions, and the text of metafile pictures, which any
  // command may read). Without a display the offscreen platform serves; it is always used unless
  // the caller names another, so the thumbnailer never opens a connection to the display.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  gui_argv = argv;
  std::optional<QGuiApplication> application;
  gui = &application;
  for (const auto& c : Commands()) {
    if (c.name != command) continue;
    // Commands that draw text make the application at once; the others only when a metafile's
    // text needs it, so batch work on photos does not carry its memory.
    if (c.draws_text) {
      MakeGuiApplication();
    } else {
      velmora::SetFontApplicationMaker(MakeGuiApplication);
    }
    try {
      return c.run(arguments);
    } catch (const velmora::Error& e) {
      std::fprintf(stderr, "velmora-tool: %s\n", e.what());
      return 1;
    } catch (const std::bad_alloc&) {
      // A card too large for the memory there is: a failure like any other, never an abort.
      std::fprintf(stderr, "velmora-tool: not enough memory\n");
      return 1;
    }
  }
  std::fprintf(stderr, "velmora-tool: unknown command '%s'\n\n", command.c_str());
  return Usage(stderr, 2);
}
