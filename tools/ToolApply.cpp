// velmora-tool apply INPUT OUTPUT STEP... [--layer N]: effect, geometry and card steps, in order,
// on a picture or a project (its base image, or with --layer one of its layers), written in the
// format that OUTPUT's extension names.

#include <functional>
#include <optional>
#include <string>
#include <utility>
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

// A step on the card and, for a step on the base image that gives each row's pixels from that
// row alone, the same work on a band of the base image's rows.
struct ParsedStep {
  CardStep on_card;
  std::function<void(Bitmap32& band, Random& random)> on_band = nullptr;  // may be empty
};

// An effect step, else a geometry step, else a card step; Error for a bad value or an unknown
// id.
ParsedStep ParseStep(const std::string& text) {
  const size_t eq = text.find('=');
  const std::string id = text.substr(0, eq);
  try {
    const EffectStep effect = ParseEffectStep(text);
    ParsedStep step{[effect](CardDocument& doc, const StepTarget& target, Random& random) {
      Bitmap32* picture = StepTargetBitmap(doc, target);
      if (!picture) throw Error("the layer of --layer is gone");
      ApplyEffectStep(effect, *picture,
                      target.is_layer() ? TargetKind::kLayer : TargetKind::kBaseImage, random);
    }};
    if (effect.per_pixel) {
      step.on_band = [effect](Bitmap32& band, Random& random) {
        ApplyEffectStep(effect, band, TargetKind::kBaseImage, random);
      };
    }
    return step;
  } catch (const Error& e) {
    if (std::string(e.what()) != "unknown effect step '" + id + "'") throw;
  }
  if (std::optional<GeometryStep> geometry = ParseGeometryStep(text)) {
    ParsedStep step{[turn = *geometry](CardDocument& doc, const StepTarget&, Random&) {
      Bitmap32& picture = doc.MutableBaseImage();
      picture = turn(std::move(picture));
    }};
    if (GeometryStepWorksOnRows(text)) {
      step.on_band = [turn = std::move(*geometry)](Bitmap32& band, Random&) {
        band = turn(std::move(band));
      };
    }
    return step;
  }
  if (const CardStepKind* kind = FindCardStep(id)) {
    return {kind->parse(
        eq == std::string::npos ? std::string_view() : std::string_view(text).substr(eq + 1),
        text)};
  }
  throw Error("unknown step '" + id + "'");
}

// A picture whose steps all work on bands of rows goes from its file through the steps into
// the output without the card (StreamPicture: the same bytes, less memory, decoding and
// encoding at once). False when the pair of files is not one that streams; then nothing was
// written.
bool ApplyToStream(const std::string& input, const std::string& output, CardFileKind kind,
                   const std::vector<ParsedStep>& steps, const std::vector<std::string>& texts) {
  // A resize alone draws its rows as the input's come (StreamResize).
  if (steps.size() == 1) {
    if (const std::optional<ResizeStep> resize = ParseResizeStep(texts[0])) {
      CheckPictureSize(resize->size.width, resize->size.height, "resize");
      return StreamResizeCard(input, output, kind, resize->size, resize->filter);
    }
  }
  for (const ParsedStep& step : steps) {
    if (!step.on_band) return false;
  }
  Random random;
  return StreamPictureCard(input, output, kind, CardSaveOptions(), [&](Bitmap32& band) {
    for (const ParsedStep& step : steps) step.on_band(band, random);
  });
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
  std::vector<ParsedStep> steps;
  SetBorderPatternsFolder(ToolPaths().DataFolder("Patterns"));
  try {
    for (size_t i = 2; i < args.operands.size(); ++i) steps.push_back(ParseStep(args.operands[i]));
  } catch (const Error& e) {
    return BadUsage(kName, e.what());
  }

  const std::vector<std::string> texts(args.operands.begin() + 2, args.operands.end());
  if (!args.Has("--layer") && ApplyToStream(input, output, *kind, steps, texts)) return 0;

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
  for (const ParsedStep& step : steps) step.on_card(doc, target, random);

  SaveCardAs(doc, output, *kind);
  return 0;
}

}  // namespace

extern const ToolCommand kApplyCommand{
    kName, "INPUT OUTPUT STEP... [--layer N]",
    "Runs effect, geometry and card steps on a picture or a project and writes the result.",
    RunApply};

}  // namespace velmora::tool
