// velmora-tool print CARD [OUT.pdf] [options]: the flattened card laid out on a sheet as the
// Print dialog lays it out, written to a PDF, sent to a print queue, or only described.

#include <QPageSize>
#include <QSizeF>
#include <QTemporaryDir>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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
#include "print/PrintQueue.h"

namespace velmora::tool {
namespace {

constexpr std::string_view kName = "print";

// Only --landscape and --dry-run are flags; every other option takes a value.
constexpr OptionSpec kOptions[] = {
    {"--placement", "", true}, {"--paper", "", true},  {"--landscape", "", false},
    {"--dpi", "", true},       {"--copies", "", true}, {"--printer", "", true},
    {"--dry-run", "", false},  {"--page", "", true},   {"--wait", "", true},
};

constexpr std::string_view kHelp =
    "Lays the flattened card out on one sheet, one card pixel per printer pixel at \"actual\".\n"
    "  --placement actual|fit|stretch|half-fold|quarter-fold   (default actual)\n"
    "  --paper A3|A4|A5|A6|B5|Letter|Legal   (default A4), portrait unless --landscape\n"
    "  --page WxH               the sheet in printer pixels instead of a paper\n"
    "  --dpi D                  the printer's resolution, a real number (default 600)\n"
    "  --copies N               1..2000 (a PDF gets one page per copy)\n"
    "  --printer QUEUE          send the job to a CUPS print queue instead of OUT.pdf, and\n"
    "                           wait until the queue has printed it or failed\n"
    "  --wait SECONDS           how long to wait for the queue (default 300; 0: do not wait)\n"
    "  --dry-run                print the layout as JSON: the sheet in printer pixels, the\n"
    "                           picture's rectangle and its size in cm and inches\n";

// Ties each --placement word to the layout it selects; the names are distinct, so the search in
// RunPrint finds at most one.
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

// The media name tells a print queue which sheet to take.
struct PaperName {
  std::string_view name;
  QPageSize::PageSizeId id;
  // The media keyword is handed to the print queue with the job; a sheet given by --page has none.
  const char* media;
};
constexpr PaperName kPapers[] = {
    {"A3", QPageSize::A3, "iso_a3_297x420mm"},
    {"A4", QPageSize::A4, "iso_a4_210x297mm"},
    {"A5", QPageSize::A5, "iso_a5_148x210mm"},
    {"A6", QPageSize::A6, "iso_a6_105x148mm"},
    {"B5", QPageSize::B5, "iso_b5_176x250mm"},
    {"Letter", QPageSize::Letter, "na_letter_8.5x11in"},
    {"Legal", QPageSize::Legal, "na_legal_8.5x14in"},
};

// Accepts a number only when it fills the whole text, so 600dpi or a trailing space gives nullopt.
// from_chars also reads inf and nan, which RunPrint's range test turns away.
std::optional<double> ParseReal(const std::string& text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Splits at the first lower-case x and checks each side as a whole number from 1 to
// kMaxPictureSide: 2480x3508 gives 2480 by 3508, while 2480X3508 or 0x100 gives nullopt.
std::optional<IntSize> ParsePage(const std::string& text) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  const auto w = ParseInt(std::string_view(text).substr(0, x), 1, kMaxPictureSide);
  const auto h = ParseInt(std::string_view(text).substr(x + 1), 1, kMaxPictureSide);
  if (!w || !h) return std::nullopt;
  return IntSize{*w, *h};
}

// Uses fixed four decimals, so 600 is written 600.0000 and every figure in the layout has the same
// precision.
std::string Number(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.4f", value);
  return buffer;
}

// Writes the --dry-run layout as one JSON line. The placement text needs no escaping because
// RunPrint only gets here after it has matched a row of kPlacements.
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

// All options are checked before the card is opened. The sheet comes from --page, or from the
// paper and dpi; then the card is flattened and placed, and the result is written to a PDF, sent
// to a queue or described as a layout.
int RunPrint(std::span<const std::string> arguments) {
  const ParsedArguments args = ParseArguments(arguments, kOptions);
  if (!args.error.empty()) return BadUsage(kName, args.error);
  if (args.help) return CommandHelp(kName, kHelp);
  const bool dry_run = args.Has("--dry-run");
  const std::optional<std::string> queue = args.Value("--printer");
  // A dry run or a queue takes only CARD; otherwise OUT.pdf is needed too, so an extra operand
  // with --printer is a usage error.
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
    // The negated test also turns away nan, for which both comparisons are false.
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
  int wait_seconds = 300;
  if (const auto w = args.Value("--wait")) {
    const auto value = ParseInt(*w, 0, 86400);
    if (!value) return BadUsage(kName, "--wait must be a whole number of seconds from 0 to 86400");
    wait_seconds = *value;
  }
  IntSize page;
  std::string media;
  // --page takes precedence over --paper and leaves media empty.
  if (const auto p = args.Value("--page")) {
    const auto size = ParsePage(*p);
    if (!size) return BadUsage(kName, "--page must be WxH in printer pixels");
    page = *size;
  } else {
    const std::string paper = args.Value("--paper").value_or("A4");
    std::optional<QPageSize::PageSizeId> id;
    for (const PaperName& entry : kPapers) {
      if (entry.name != paper) continue;
      id = entry.id;
      media = entry.media;
    }
    if (!id) return BadUsage(kName, "--paper must be A3, A4, A5, A6, B5, Letter or Legal");
    // QPageSize gives the sheet in millimetres; at 600 dpi, A4's 210 by 297 mm becomes 4960.63 by
    // 7015.75 pixels, rounded to 4961 by 7016.
    const QSizeF mm = QPageSize(*id).size(QPageSize::Millimeter);
    page = {RoundHalfEvenInt(mm.width() / 25.4 * dpi), RoundHalfEvenInt(mm.height() / 25.4 * dpi)};
    // ParsePage already bounds each side of a --page, so only a sheet computed from a paper and
    // dpi is checked here.
    CheckPictureSize(page.width, page.height, "Print");
  }
  // Swaps only a portrait sheet, so a square or already wide --page stays as given.
  if (args.Has("--landscape") && page.width < page.height) std::swap(page.width, page.height);

  CardDocument doc;
  OpenCard(doc, args.operands[0]);
  const Bitmap32& picture = doc.ComposePicture();
  const IntSize card{picture.width(), picture.height()};
  // The sheet's centre uses integer halves, so a 4961-pixel width gives 2480.
  print::PlacedPicture placed =
      print::Place(*placement, page, card, {double(page.width / 2), double(page.height / 2)});
  // The dialog shows the size in centimetres and takes the rectangle back from those fields.
  const print::SizeFields cm = print::ShowSize(
      {placed.rect, "", ""},
      {card, print::SizeUnit::kCentimetres, dpi, *placement != print::Placement::kStretch});
  // From here on the dry run, the PDF and the queue all use the rectangle as rounded through the
  // centimetre fields.
  placed.rect = cm.rect;
  if (dry_run) {
    // Inches are the rounded pixel width and height divided by dpi; for example, 2480 pixels at
    // 600 dpi is 4.1333 inches before FieldText formats it. abs keeps the figure positive for a
    // rectangle whose edges run the other way.
    WriteLayout(page, dpi, placement_name, placed, cm,
                print::FieldText(std::abs(RoundHalfEven(cm.rect.width())) / dpi),
                print::FieldText(std::abs(RoundHalfEven(cm.rect.height())) / dpi));
    return 0;
  }

  if (!queue) {
    // Without a queue, the PDF gets one page per copy.
    print::PrintToPdf({args.operands[1], page, dpi, copies}, picture, placed);
    return 0;
  }
  // The job's PDF lives in a temporary folder, which QTemporaryDir removes when it goes out of
  // scope at return.
  QTemporaryDir folder;
  if (!folder.isValid()) throw Error("Print: cannot make a temporary folder");
  const std::string pdf = folder.filePath("card.pdf").toStdString();
  // The PDF holds a single copy; the queue is asked for the copies instead.
  print::PrintToPdf({pdf, page, dpi, 1}, picture, placed);
  const std::string title = std::filesystem::path(args.operands[0]).filename().string();
  const std::string note = print::PrintOnQueue({*queue, pdf, title, copies, media, wait_seconds});
  // A note from the queue is reported on standard error, but the command still returns 0.
  if (!note.empty()) std::cerr << "velmora-tool: " << note << "\n";
  return 0;
}

}  // namespace

// The last field marks print as drawing text whatever its input.
extern const ToolCommand kPrintCommand{
    kName,
    "CARD OUT.pdf | CARD --printer QUEUE | CARD --dry-run  [--placement "
    "actual|fit|stretch|half-fold|quarter-fold] [--paper A4|A5|Letter|...] [--landscape] "
    "[--page WxH] [--dpi D] [--copies N] [--wait SECONDS]",
    "Prints the flattened card on one sheet: to a PDF, to a print queue, or as a JSON layout.",
    RunPrint, true};

}  // namespace velmora::tool
