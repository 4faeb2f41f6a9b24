// velmora-tool wizard DESIGN PHOTO OUT: the card wizard's card from the command line: the
// design with its mask (DESIGN with ".jpeg" appended) over the photo fitted at 90 % and
// centred.

#include <string>

#include "ToolCommand.h"
#include "ToolSupport.h"
#include "cards/CardWizard.h"
#include "files/CardFiles.h"
#include "files/ProjectFile.h"

namespace velmora::tool {
namespace {

constexpr std::string_view kName = "wizard";

constexpr std::string_view kHelp =
    "DESIGN is a card design; its mask is the file of the same name with \".jpeg\" appended\n"
    "(rose.jpg and rose.jpg.jpeg): white keeps the design, black makes a window for the photo.\n"
    "The photo goes beneath the design, fitted to 90 % of the card and centred. OUT's extension,\n"
    "in any letter case, decides what is written:\n"
    "  .vlm                    the project with both layers (photo below, design above)\n"
    "  .bmp .jpg .jpeg .gif .png .tif .tiff   the flattened card\n"
    "Every picture is read before anything is written.\n";

// The option table is empty, so any word starting with '-' other than "-h", "--help" and "--" is
// an unknown option.
int RunWizard(std::span<const std::string> arguments) {
  const ParsedArguments args = ParseArguments(arguments, {});
  if (!args.error.empty()) return BadUsage(kName, args.error);
  if (args.help) return CommandHelp(kName, kHelp);
  if (args.operands.size() != 3) return BadUsage(kName, "expected DESIGN, PHOTO and OUT");
  const std::string& output = args.operands[2];
  // The lower-cased extension is put on a one-letter name, so SaveKindOf sees it in lower case
  // whatever OUT's spelling: "Card.PNG" becomes "x.png".
  const std::optional<CardFileKind> kind = SaveKindOf("x" + LowerCaseExtensionOf(output));
  if (!kind) return UnknownOutputFormat(kName, output);
  CardDocument doc;
  // Both pictures and the design's mask are read here, before anything is written.
  MakeWizardCard(doc, args.operands[0], args.operands[1]);
  // A project keeps both layers; any picture kind is the flattened card at JPEG quality 100 with
  // GIF depth chosen automatically.
  SaveCardAs(doc, output, *kind);
  return 0;
}

}  // namespace

// Pairs the usage and summary that the help and usage lines print with RunWizard.
extern const ToolCommand kWizardCommand{
    kName, "DESIGN PHOTO OUT",
    "Makes the card wizard's card: the design with its mask over the photo, fitted and centred.",
    RunWizard};

}  // namespace velmora::tool
