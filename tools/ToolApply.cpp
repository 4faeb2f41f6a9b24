// velmora-tool apply INPUT OUTPUT STEP... [--layer N]: effect, geometry and card steps, in order,
// on a picture or a project (its base image, or with --layer one of its layers), written in the
// format that OUTPUT's extension names.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "BackgroundSteps.h"
#include "ToolCommand.h"
#include "ToolSupport.h"
#include "cards/GreetingSteps.h"
#include "composition/BorderSteps.h"
#include "composition/ClipArtSteps.h"
#include "composition/CropLayerSteps.h"
#include "composition/FrameSteps.h"
#include "composition/ReliefSteps.h"
#include "composition/SelectorMaskSteps.h"
#include "document/CardStep.h"
#include "effects/ApplyRgbEffect.h"
#include "effects/EffectTable.h"
#include "effects/GeometrySteps.h"
#include "files/CardFiles.h"
#include "files/ProjectFile.h"
#include "graphics/Error.h"
#include "graphics/Random.h"

namespace velmora::tool {
namespace {

constexpr std::string_view kName = "apply";

constexpr OptionSpec kOptions[] = {{"--layer", "", true}};

constexpr std::string_view kHelp =
    "INPUT is a picture or a project (.vlm in any letter case). The steps that act on the\n"
    "effect target (the effects, masks) work on the base image, or with --layer N on layer N of\n"
    "the project (0 = the bottom layer); geometry steps turn the base image; the other steps\n"
    "act on the card as its command does (a background fills the base image, clip art and\n"
    "greetings add layers). The steps run in the order given, drawing random numbers from one\n"
    "generator that starts at seed 0, as the program does after it starts, so the same command\n"
    "always gives the same result. Effects make the base image opaque, except brightness,\n"
    "contrast and the balances, which keep its alpha; on a layer every effect keeps its alpha.\n"
    "Colours are written RRGGBB, red first.\n"
    "\n"
    "OUTPUT's extension, in any letter case, names what is written:\n"
    "  .vlm                    the project, layers included\n"
    "  .bmp .jpg .jpeg .gif    the flattened card, as Save writes it (JPEG at quality 100;\n"
    "  .png .tif .tiff         BMP with alpha; PNG and TIFF without)\n"
    "OUTPUT is replaced only when the whole file has been written.\n"
    "\n"
    "Steps:\n";

// The tables of card steps, read after the effect and geometry steps.
std::vector<std::span<const CardStepKind>> CardStepTables() {
  return {
      BackgroundSteps(), ClipArtSteps(), GreetingSteps(), SelectorMaskSteps(),
      FrameSteps(),      BorderSteps(),  ReliefSteps(),   CropLayerSteps(),
  };
}

const CardStepKind* FindCardStep(std::string_view id) {
  for (const auto table : CardStepTables()) {
    for (const CardStepKind& kind : table) {
      if (kind.id == id) return &kind;
    }
  }
  return nullptr;
}

// An effect step, else a geometry step, else a card step; Error for a bad value or an unknown
// id.
CardStep ParseStep(const std::string& text) {
  const size_t eq = text.find('=');
  const std::string id = text.substr(0, eq);
  try {
    const EffectStep effect = ParseEffectStep(text);
    return [effect](CardDocument& doc, const StepTarget& target, Random& random) {
      Bitmap32* picture = StepTargetBitmap(doc, target);
      if (!picture) throw Error("the layer of --layer is gone");
      ApplyEffectStep(effect, *picture,
                      target.is_layer() ? TargetKind::kLayer : TargetKind::kBaseImage, random);
    };
  } catch (const Error& e) {
    if (std::string(e.what()) != "unknown effect step '" + id + "'") throw;
  }
  if (std::optional<GeometryStep> geometry = ParseGeometryStep(text)) {
    return [turn = std::move(*geometry)](CardDocument& doc, const StepTarget&, Random&) {
      Bitmap32& picture = doc.MutableBaseImage();
      picture = turn(picture);
    };
  }
  if (const CardStepKind* kind = FindCardStep(id)) {
    return kind->parse(
        eq == std::string::npos ? std::string_view() : std::string_view(text).substr(eq + 1), text);
  }
  throw Error("unknown step '" + id + "'");
}

std::string Help() {
  std::string help(kHelp);
  std::vector<std::string> lines = EffectStepUsage();
  for (std::string& line : GeometryStepUsage()) lines.push_back(std::move(line));
  for (const auto table : CardStepTables()) {
    for (const CardStepKind& kind : table) lines.emplace_back(kind.usage);
  }
  for (const std::string& line : lines) help.append("  ").append(line).append("\n");
  return help;
}

// The layer --layer names (0 = the bottom one), which must be a bitmap layer of a project.
std::optional<StepTarget> LayerTarget(const CardDocument& doc, const std::string& value) {
  const std::optional<int> index = ParseInt(value, 0, doc.LayerCount() - 1);
  if (!index || !doc.LayerAt(*index).is_bitmap()) return std::nullopt;
  return StepTarget{doc.LayerAt(*index).id()};
}

int RunApply(std::span<const std::string> arguments) {
  const ParsedArguments args = ParseArguments(arguments, kOptions);
  if (!args.error.empty()) return BadUsage(kName, args.error);
  if (args.help) return CommandHelp(kName, Help());
  if (args.operands.size() < 3) return BadUsage(kName, "expected INPUT, OUTPUT and a STEP");
  const std::string& input = args.operands[0];
  const std::string& output = args.operands[1];
  // Every extension the program saves has a lower-case spelling among Save's names.
  const std::optional<CardFileKind> kind = SaveKindOf("x" + LowerCaseExtensionOf(output));
  if (!kind) return UnknownOutputFormat(kName, output);
  std::vector<CardStep> steps;
  SetBorderPatternsFolder(ToolPaths().DataFolder("Patterns"));
  try {
    for (size_t i = 2; i < args.operands.size(); ++i) steps.push_back(ParseStep(args.operands[i]));
  } catch (const Error& e) {
    return BadUsage(kName, e.what());
  }

  CardDocument doc;
  OpenCard(doc, input);
  StepTarget target;
  if (const std::optional<std::string> layer = args.Value("--layer")) {
    const std::optional<StepTarget> chosen = LayerTarget(doc, *layer);
    if (!chosen) {
      return BadUsage(kName, "--layer " + *layer + ": " + input + " has no bitmap layer " + *layer +
                                 " (it has " + std::to_string(doc.LayerCount()) +
                                 " layers, 0 the bottom one)");
    }
    target = *chosen;
  }
  Random random;
  for (const CardStep& step : steps) step(doc, target, random);

  SaveCardAs(doc, output, *kind);
  return 0;
}

}  // namespace

extern const ToolCommand kApplyCommand{
    kName, "INPUT OUTPUT STEP... [--layer N]",
    "Runs effect, geometry and card steps on a picture or a project and writes the result.",
    RunApply};

}  // namespace velmora::tool
