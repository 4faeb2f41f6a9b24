// velmora-tool render FILE OUT [--quality N]: the flattened card, written in the format that
// OUT's extension names.

#include <string>

#include "ToolCommand.h"
#include "ToolSupport.h"
#include "files/CardFiles.h"
#include "files/ProjectFile.h"

namespace velmora::tool {
namespace {

// The name under which the command is registered, also passed to every BadUsage and CommandHelp
// call so that usage lines name this command.
constexpr std::string_view kName = "render";

// One option taking a value; ParseArguments stores it as "--quality" whether typed as "-q" or
// "--quality".
constexpr OptionSpec kOptions[] = {{"--quality", "-q", true}};

constexpr int kDefaultJpegQuality = 100;  // what Save writes

constexpr std::string_view kHelp =
    "FILE is a project (.vlm in any letter case) or a picture. The card is flattened as the\n"
    "program saves and exports it, and written to OUT in the format its extension names, in any\n"
    "letter case:\n"
    "  .bmp            32 bits with the card's alpha\n"
    "  .jpg .jpeg      JPEG, quality from --quality (default 100)\n"
    "  .gif            GIF with the picture's own colours, reduced to 256 when it has more\n"
    "  .png            24-bit PNG\n"
    "  .tif .tiff      24-bit TIFF\n"
    "  .vlm            a project holding the flattened card and no layers\n"
    "OUT is replaced only when the whole file has been written.\n"
    "\n"
    "Options:\n"
    "  -q, --quality N   JPEG quality, 1..100\n";

struct OutputFormat {
  std::string_view extension;  // lower case, with the dot
  CardFileKind kind;
};

// Looked up by exact match on the lower-cased extension; both spellings of JPEG and of TIFF map to
// one kind each.
constexpr OutputFormat kOutputFormats[] = {
    {".bmp", CardFileKind::kBmp},   {".jpg", CardFileKind::kJpeg},
    {".jpeg", CardFileKind::kJpeg}, {".gif", CardFileKind::kGif},
    {".png", CardFileKind::kPng},   {".tif", CardFileKind::kTiff},
    {".tiff", CardFileKind::kTiff}, {".vlm", CardFileKind::kProject},
};

// A name with no extension or an unlisted one gives nullopt, since "" matches no entry.
std::optional<CardFileKind> OutputKindOf(const std::string& path) {
  const std::string extension = LowerCaseExtensionOf(path);
  for (const OutputFormat& f : kOutputFormats) {
    if (f.extension == extension) return f.kind;
  }
  return std::nullopt;
}

// A project of the flattened card: its base image is the composed picture, with no layers.
void WriteFlatProject(CardDocument& doc, const std::string& path) {
  // A new document has no layers, so the composed picture becomes its only content.
  CardDocument flat;
  flat.MutableBaseImage() = doc.ComposePicture();
  SaveProject(flat, path);
}

// Checks run in order: parse error, help, operand count, output format, then quality, so "--help"
// with too few operands still prints help.
int RunRender(std::span<const std::string> arguments) {
  const ParsedArguments args = ParseArguments(arguments, kOptions);
  if (!args.error.empty()) return BadUsage(kName, args.error);
  if (args.help) return CommandHelp(kName, kHelp);
  if (args.operands.size() != 2) return BadUsage(kName, "expected FILE and OUT");
  const std::string& input = args.operands[0];
  const std::string& output = args.operands[1];
  const std::optional<CardFileKind> kind = OutputKindOf(output);
  if (!kind) {
    return BadUsage(kName, "cannot tell the format of '" + output +
                               "': use .bmp, .jpg, .jpeg, .gif, .png, .tif, .tiff or .vlm");
  }
  SaveOptions options;
  options.jpeg_quality = kDefaultJpegQuality;
  options.gif_depth = GifDepth::kAuto;
  // A quality given for any output but JPEG is refused, even when it is within 1..100.
  if (const auto quality = args.Value("--quality")) {
    if (*kind != CardFileKind::kJpeg) return BadUsage(kName, "--quality is for JPEG output only");
    // "0", "101" and "9x" are all refused.
    const std::optional<int> q = ParseInt(*quality, 1, 100);
    if (!q) return BadUsage(kName, "bad quality '" + *quality + "': expected 1..100");
    options.jpeg_quality = *q;
  }

  // A picture is its own flattened card.
  if (StreamPictureCard(input, output, *kind, options, [](Bitmap32&) {})) return 0;
  // Reached for a project input or any output other than JPEG, where StreamPictureCard declines;
  // OpenCard throws Error on failure.
  CardDocument doc;
  OpenCard(doc, input);
  // A project output goes through WriteFlatProject, not SaveProject, so the input's layers are not
  // kept.
  if (*kind == CardFileKind::kProject) {
    WriteFlatProject(doc, output);
  } else {
    // Unlike SaveCardAs, this passes the options built above, so a --quality value reaches the
    // JPEG writer.
    WriteCard(doc, output, *kind, options);
  }
  return 0;
}

}  // namespace

// Pairs the usage and summary that the help and usage lines print with RunRender.
extern const ToolCommand kRenderCommand{
    kName, "FILE OUT [--quality N]",
    "Writes the flattened card in the format of OUT's extension (bmp jpg gif png tif vlm).",
    RunRender};

}  // namespace velmora::tool
