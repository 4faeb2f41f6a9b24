// velmora-tool print CARD [OUT.pdf] [options]: the flattened card laid out on a sheet as the
// Print dialog lays it out, written to a PDF, sent to a print queue, or only described.

#include <QPageSize>
#include <QProcess>
#include <QSizeF>
#include <QTemporaryDir>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "ToolCommand.h"
#include "ToolSupport.h"
#include "document/CardDocument.h"
#include "graphics/Error.h"
#include "graphics/PixelMath.h"
#include "print/PrintJob.h"
#include "print/PrintLayout.h"

namespace velmora::tool {
namespace {

constexpr std::string_view kName = "print";

constexpr OptionSpec kOptions[] = {
    {"--placement", "", true}, {"--paper", "", true},  {"--landscape", "", false},
    {"--dpi", "", true},       {"--copies", "", true}, {"--printer", "", true},
    {"--dry-run", "", false},  {"--page", "", true},
};

constexpr std::string_view kHelp =
    "Lays the flattened card out on one sheet, one card pixel per printer pixel at \"actual\".\n"
    "  --placement actual|fit|stretch|half-fold|quarter-fold   (default actual)\n"
    "  --paper A3|A4|A5|A6|B5|Letter|Legal   (default A4), portrait unless --landscape\n"
    "  --page WxH               the sheet in printer pixels instead of a paper\n"
    "  --dpi D                  the printer's resolution, a real number (default 600)\n"
    "  --copies N               1..2000 (a PDF gets one page per copy)\n"
    "  --printer QUEUE          send the job to a print queue (lp) instead of OUT.pdf\n"
    "  --dry-run                print the layout as JSON: the sheet in printer pixels, the\n"
    "                           picture's rectangle and its size in cm and inches\n";

struct PlacementName {
  std::string_view name;
  print::Placement placement;
};
constexpr PlacementName kPlacements[] = {
    {"actual", print::Placement::kActual},
    {"fit", print::Placement::kFit},
    {"stretch", print::Placement::kStretch},
    {"half-fold", print::Placement::kHalfFold},
    {"quarter-fold", print::Placement::kQuarterFold},
};

struct PaperName {
  std::string_view name;
  QPageSize::PageSizeId id;
};
constexpr PaperName kPapers[] = {
    {"A3", QPageSize::A3},       {"A4", QPageSize::A4}, {"A5", QPageSize::A5},
    {"A6", QPageSize::A6},       {"B5", QPageSize::B5}, {"Letter", QPageSize::Letter},
    {"Legal", QPageSize::Legal},
};

std::optional<double> ParseReal(const std::string& text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<IntSize> ParsePage(const std::string& text) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  const auto w = ParseInt(std::string_view(text).substr(0, x), 1, kMaxPictureSide);
  const auto h = ParseInt(std::string_view(text).substr(x + 1), 1, kMaxPictureSide);
  if (!w || !h) return std::nullopt;
  return IntSize{*w, *h};
}

std::string Number(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.4f", value);
  return buffer;
}

void WriteLayout(const IntSize& page, double dpi, std::string_view placement,
                 const print::PlacedPicture& placed, const print::SizeFields& cm,
                 const std::string& inch_width, const std::string& inch_height) {
  const FloatRect& r = placed.rect;
  std::cout << "{\"page\": {\"width\": " << page.width << ", \"height\": " << page.height
            << "}, \"dpi\": " << Number(dpi) << ", \"placement\": \"" << placement << "\""
            << ", \"rect\": {\"left\": " << Number(r.left) << ", \"top\": " << Number(r.top)
            << ", \"right\": " << Number(r.right) << ", \"bottom\": " << Number(r.bottom) << "}"
            << ", \"upside_down\": " << (placed.upside_down ? "true" : "false")
            << ", \"cm\": {\"width\": " << cm.width << ", \"height\": " << cm.height << "}"
            << ", \"inches\": {\"width\": " << inch_width << ", \"height\": " << inch_height
            << "}}\n";
}

// Hands a PDF to the print queue.
void SendToQueue(const std::string& queue, const std::string& pdf, int copies) {
  QProcess lp;
  lp.start("lp", {"-d", QString::fromStdString(queue), "-n", QString::number(copies),
                  QString::fromStdString(pdf)});
  if (!lp.waitForStarted()) throw Error("Print: cannot start lp");
  lp.waitForFinished(-1);
  if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
    throw Error("Print: the queue \"" + queue +
                "\" refused the job: " + lp.readAllStandardError().trimmed().toStdString());
  }
}

int RunPrint(std::span<const std::string> arguments) {
  const ParsedArguments args = ParseArguments(arguments, kOptions);
  if (!args.error.empty()) return BadUsage(kName, args.error);
  if (args.help) return CommandHelp(kName, kHelp);
  const bool dry_run = args.Has("--dry-run");
  const std::optional<std::string> queue = args.Value("--printer");
  const size_t wanted = dry_run || queue ? 1 : 2;
  if (args.operands.size() != wanted)
    return BadUsage(kName, wanted == 1 ? "expected CARD" : "expected CARD and OUT.pdf");

  std::string placement_name = args.Value("--placement").value_or("actual");
  std::optional<print::Placement> placement;
  for (const PlacementName& p : kPlacements)
    if (p.name == placement_name) placement = p.placement;
  if (!placement)
    return BadUsage(kName, "--placement must be actual, fit, stretch, half-fold or quarter-fold");
  double dpi = 600;
  if (const auto d = args.Value("--dpi")) {
    const auto value = ParseReal(*d);
    if (!value || !(*value >= 10 && *value <= 10000))
      return BadUsage(kName, "--dpi must be a number from 10 to 10000");
    dpi = *value;
  }
  int copies = 1;
  if (const auto c = args.Value("--copies")) {
    const auto value = ParseInt(*c, 1, 2000);
    if (!value) return BadUsage(kName, "--copies must be a whole number from 1 to 2000");
    copies = *value;
  }
  IntSize page;
  if (const auto p = args.Value("--page")) {
    const auto size = ParsePage(*p);
    if (!size) return BadUsage(kName, "--page must be WxH in printer pixels");
    page = *size;
  } else {
    const std::string paper = args.Value("--paper").value_or("A4");
    std::optional<QPageSize::PageSizeId> id;
    for (const PaperName& entry : kPapers)
      if (entry.name == paper) id = entry.id;
    if (!id) return BadUsage(kName, "--paper must be A3, A4, A5, A6, B5, Letter or Legal");
    const QSizeF mm = QPageSize(*id).size(QPageSize::Millimeter);
    page = {RoundHalfEvenInt(mm.width() / 25.4 * dpi), RoundHalfEvenInt(mm.height() / 25.4 * dpi)};
    CheckPictureSize(page.width, page.height, "Print");
  }
  if (args.Has("--landscape") && page.width < page.height) std::swap(page.width, page.height);

  CardDocument doc;
  OpenCard(doc, args.operands[0]);
  const Bitmap32& picture = doc.ComposePicture();
  const IntSize card{picture.width(), picture.height()};
  print::PlacedPicture placed =
      print::Place(*placement, page, card, {double(page.width / 2), double(page.height / 2)});
  // The dialog shows the size in centimetres and takes the rectangle back from those fields.
  const print::SizeFields cm = print::ShowSize(
      {placed.rect, "", ""},
      {card, print::SizeUnit::kCentimetres, dpi, *placement != print::Placement::kStretch});
  placed.rect = cm.rect;
  if (dry_run) {
    WriteLayout(page, dpi, placement_name, placed, cm,
                print::FieldText(std::abs(RoundHalfEven(cm.rect.width())) / dpi),
                print::FieldText(std::abs(RoundHalfEven(cm.rect.height())) / dpi));
    return 0;
  }

  if (!queue) {
    print::PrintToPdf({args.operands[1], page, dpi, copies}, picture, placed);
    return 0;
  }
  QTemporaryDir folder;
  if (!folder.isValid()) throw Error("Print: cannot make a temporary folder");
  const std::string pdf = folder.filePath("card.pdf").toStdString();
  print::PrintToPdf({pdf, page, dpi, 1}, picture, placed);
  SendToQueue(*queue, pdf, copies);
  return 0;
}

}  // namespace

extern const ToolCommand kPrintCommand{
    kName,
    "CARD OUT.pdf | CARD --printer QUEUE | CARD --dry-run  [--placement "
    "actual|fit|stretch|half-fold|quarter-fold] [--paper A4|A5|Letter|...] [--landscape] "
    "[--page WxH] [--dpi D] [--copies N]",
    "Prints the flattened card on one sheet: to a PDF, to a print queue, or as a JSON layout.",
    RunPrint};

}  // namespace velmora::tool
