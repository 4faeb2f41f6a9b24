// velmora-tool thumbnail -s SIZE INPUT OUTPUT: the desktop's thumbnailer for projects (the
// freedesktop thumbnailer conventions: OUTPUT is a PNG whatever its name, and nothing is written
// when anything fails).

#include <string>

#include "ToolCommand.h"
#include "ToolSupport.h"
#include "files/ProjectThumbnail.h"
#include "imageio/PictureIO.h"

namespace velmora::tool {
namespace {

constexpr std::string_view kName = "thumbnail";

constexpr OptionSpec kOptions[] = {{"-s", "--size", true}};

constexpr std::string_view kHelp =
    "INPUT is a project (.vlm in any letter case) or a picture. OUTPUT becomes a PNG, whatever\n"
    "its name, of the flattened card with its longest side SIZE pixels; a card smaller than\n"
    "that keeps its own size. On any failure nothing is written and the exit code is not 0.\n"
    "\n"
    "Options:\n"
    "  -s, --size SIZE   the longest side in pixels, 1..32000 (required)\n";

// A project's card is flattened and shrunk a band of rows at a time (ProjectThumbnail). A picture
// is its own flattened card, shrunk the same way, but read at a reduced scale where its format
// allows (a JPEG photo decodes in a fraction of the time).
Bitmap32 Thumbnail(const std::string& input, int size) {
  if (!IsProjectFileName(input)) return LoadThumbnail(input, size, size);
  return ProjectThumbnail(input, size);
}

int RunThumbnail(std::span<const std::string> arguments) {
  const ParsedArguments args = ParseArguments(arguments, kOptions);
  if (!args.error.empty()) return BadUsage(kName, args.error);
  if (args.help) return CommandHelp(kName, kHelp);
  const std::optional<std::string> size_text = args.Value("-s");
  if (!size_text) return BadUsage(kName, "the size (-s SIZE) is missing");
  const std::optional<int> size = ParseInt(*size_text, 1, kMaxPictureSide);
  if (!size) return BadUsage(kName, "bad size '" + *size_text + "': expected 1..32000");
  if (args.operands.size() != 2) return BadUsage(kName, "expected INPUT and OUTPUT");

  SaveOptions png;
  png.format = PictureFormat::kPng;
  png.png_alpha = true;  // transparent parts of the card stay transparent
  SavePicture(args.operands[1], Thumbnail(args.operands[0], *size), png);
  return 0;
}

}  // namespace

extern const ToolCommand kThumbnailCommand{
    kName, "-s SIZE INPUT OUTPUT",
    "Writes a PNG thumbnail of the card, its longest side SIZE pixels (for file managers).",
    RunThumbnail};

}  // namespace velmora::tool
