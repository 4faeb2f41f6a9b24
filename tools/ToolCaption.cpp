// velmora-tool caption INPUT OUTPUT --text TEXT [options]: a caption layer rendered as Add
// Caption renders it, centred on the card, written into a project or a flattened picture.

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "ToolCommand.h"
#include "ToolSupport.h"
#include "cards/Captions.h"
#include "document/CardStep.h"
#include "files/CardFiles.h"
#include "files/ProjectFile.h"
#include "graphics/Error.h"

namespace velmora::tool {
namespace {

constexpr std::string_view kName = "caption";

// Only --bold, --italic and --underline take no value; RunCaption tests those with Has and reads
// every other option with Value.
constexpr OptionSpec kOptions[] = {
    {"--text", "", true},         {"--font", "", true},       {"--size", "", true},
    {"--bold", "", false},        {"--italic", "", false},    {"--underline", "", false},
    {"--color", "", true},        {"--background", "", true}, {"--align", "", true},
    {"--transparency", "", true},
};

constexpr std::string_view kHelp =
    "Renders TEXT as a caption layer: one font, size and style for the whole text, lines split\n"
    "at line breaks and at the two characters \\n, leading tabs (or \\t) indenting a line by 10\n"
    "pixels.\n"
    "The layer is centred on the card.\n"
    "  --font NAME              font family (default Arial, or the font standing in for it)\n"
    "  --size PT                size in points at 96 dots per inch, 1..1000 (default 30)\n"
    "  --bold --italic --underline\n"
    "  --color RRGGBB           text colour (default 000000)\n"
    "  --background RRGGBB|transparent   (default transparent)\n"
    "  --align left|center|right         every line's alignment (default left)\n"
    "  --transparency 0..80     whole-caption transparency in percent (default 0)\n"
    "OUTPUT .vlm keeps the layers; a picture extension writes the flattened card.\n";

// Splits the text into one paragraph per line, all with the same alignment. A real line break, or
// a backslash followed by n, starts a new paragraph. A backslash followed by t becomes a tab, and
// every other character is kept, a lone backslash included. For "Hi" followed by backslash, n and
// "you" the result is the paragraphs "Hi" and "you". An empty text still gives one empty
// paragraph, since the list starts with one.
std::vector<CaptionParagraph> SplitLines(const std::string& text, CaptionAlign align) {
  std::vector<CaptionParagraph> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    // At the end of the text next is a null character, so a trailing backslash matches neither
    // escape and is kept as text.
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (text[i] == '\n' || (text[i] == '\\' && next == 'n')) {
      lines.emplace_back();
      // Adds one only for the escape, to step over its n; a real line break is a single character
      // and adds nothing.
      i += text[i] == '\\';
    } else if (text[i] == '\\' && next == 't') {
      lines.back().text += '\t';
      ++i;
    } else {
      lines.back().text += text[i];
    }
  }
  for (CaptionParagraph& line : lines) line.align = align;
  return lines;
}

// Every option is checked before INPUT is opened, so a bad option is reported as a usage error
// without the file being read.
int RunCaption(std::span<const std::string> arguments) {
  const ParsedArguments args = ParseArguments(arguments, kOptions);
  if (!args.error.empty()) return BadUsage(kName, args.error);
  if (args.help) return CommandHelp(kName, kHelp);
  if (args.operands.size() != 2) return BadUsage(kName, "expected INPUT and OUTPUT");
  const std::optional<std::string> text = args.Value("--text");
  if (!text) return BadUsage(kName, "--text is required");
  const std::string& input = args.operands[0];
  const std::string& output = args.operands[1];
  // Prefixing a name to the lower-cased extension lets OUT.PNG and out.png choose the same format;
  // an unknown extension stops here, before any work is done.
  const std::optional<CardFileKind> kind = SaveKindOf("x" + LowerCaseExtensionOf(output));
  if (!kind) return UnknownOutputFormat(kName, output);

  Caption caption;
  CaptionAlign align = CaptionAlign::kLeft;
  if (const auto a = args.Value("--align")) {
    if (*a == "left") {
      align = CaptionAlign::kLeft;
    } else if (*a == "center") {
      align = CaptionAlign::kCenter;
    } else if (*a == "right") {
      align = CaptionAlign::kRight;
    } else {
      return BadUsage(kName, "--align must be left, center or right");
    }
  }
  // The alignment is settled first because SplitLines stamps it on every paragraph.
  caption.paragraphs = SplitLines(*text, align);
  if (const auto f = args.Value("--font")) caption.font_family = *f;
  if (const auto s = args.Value("--size")) {
    const std::optional<int> size = ParseInt(*s, 1, 1000);
    if (!size) return BadUsage(kName, "--size must be a whole number from 1 to 1000");
    caption.point_size = *size;
  }
  caption.bold = args.Has("--bold");
  caption.italic = args.Has("--italic");
  caption.underline = args.Has("--underline");
  if (const auto t = args.Value("--transparency")) {
    const std::optional<int> value = ParseInt(*t, 0, 80);
    if (!value) return BadUsage(kName, "--transparency must be a whole number from 0 to 80");
    caption.transparency = *value;
  }
  // ParseStepColour throws Error for a bad colour; catching it here turns that into a usage
  // message instead of main's exit code 1.
  try {
    if (const auto c = args.Value("--color"))
      caption.text_colour = ParseStepColour(*c, "--color " + *c);
    const std::optional<std::string> b = args.Value("--background");
    // A missing --background and the word transparent both mean no background colour, which is
    // then left unparsed.
    caption.transparent_background = !b || *b == "transparent";
    if (!caption.transparent_background)
      caption.background = ParseStepColour(*b, "--background " + *b);
  } catch (const Error& e) {
    return BadUsage(kName, e.what());
  }

  CardDocument doc;
  OpenCard(doc, input);
  // The card's middle pixel stands in for the view's centre.
  const Bitmap32& base = doc.base_image();
  // The halves are divided as integers before the conversion, so a 41 by 30 card centres the
  // caption at (20, 15). The current layer count is passed as the index, one past the top layer,
  // since layers count from 0 at the bottom.
  AddCaptionLayer(doc, caption, {double(base.width() / 2), double(base.height() / 2)},
                  doc.LayerCount());
  SaveCardAs(doc, output, *kind);
  return 0;
}

}  // namespace

// The last field marks caption as a command that draws text whatever its input.
extern const ToolCommand kCaptionCommand{
    kName,
    "INPUT OUTPUT --text TEXT [--font NAME] [--size PT] [--bold] [--italic] [--underline] "
    "[--color RRGGBB] [--background RRGGBB|transparent] [--align left|center|right] "
    "[--transparency 0..80]",
    "Adds a caption layer, centred on the card, to a picture or a project.", RunCaption, true};

}  // namespace velmora::tool
