// velmora-tool print: the layout a dry run reports, the PDF it writes, and bad usage.

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <cstdlib>
#include <string>
#include <vector>

#include "ToolRun.h"
#include "imageio/PictureIO.h"

namespace velmora {
namespace {

// Each test starts with card.png, a 1000 x 750 all-red picture, in the ToolRun working folder;
// Print runs the tool's print command on the given words, leaving its output in out_ and its
// errors in err_.
class PrintTool : public testing::ToolRun {
 protected:
  void SetUp() override {
    ToolRun::SetUp();
    SavePicture(File("card.png"), Bitmap32(1000, 750, 0xFFFF0000));
  }
  int Print(const std::vector<std::string>& words) { return Run("print", words); }
  std::string PdfInfo(const std::string& pdf) {
    // pdfinfo's output and errors both go to the info file, and its exit status is ignored, so a
    // missing tool or unreadable PDF shows up as text the following find calls do not match.
    std::system(("pdfinfo '" + pdf + "' >'" + File("info") + "' 2>&1").c_str());
    // simplified() squeezes runs of spaces to one, so "Pages: 3" matches whatever padding pdfinfo
    // puts after the colon.
    return QString::fromStdString(Slurp(File("info"))).simplified().toStdString();
  }
};

TEST_F(PrintTool, DryRunReportsTheLayout) {
  struct Case {
    std::vector<std::string> words;
    double dpi;
    double left, top;
    const char *cm_width, *cm_height;
    bool upside_down;
  };
  // The page is 4800 x 6600 pixels; with no placement the card keeps its own 1000 x 750 pixels and
  // is centred: (4800 - 1000) / 2 = 1900 and (6600 - 750) / 2 = 2925.
  const Case cases[] = {
      {{"--placement", "fit", "--dpi", "575.74"}, 575.74, 100, 100, "20.29", "15.22", false},
      {{"--placement", "fit"}, 600, 100, 100, "19.48", "14.61", false},
      {{"--placement", "stretch", "--dpi", "575.74"}, 575.74, 100, 100, "20.29", "28.23", false},
      {{}, 600, 1900, 2925, "4.23", "3.17", false},
      {{"--placement", "quarter-fold"}, 600, 100, 825, "9.31", "6.98", true},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words = {File("card.png"), "--dry-run", "--page", "4800x6600"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    ASSERT_EQ(0, Print(words)) << err_;
    const QJsonObject layout = QJsonDocument::fromJson(QByteArray::fromStdString(out_)).object();
    SCOPED_TRACE(out_);
    EXPECT_EQ(4800, layout["page"]["width"].toInt());
    EXPECT_EQ(6600, layout["page"]["height"].toInt());
    // Comparing exactly with the parsed string requires the tool to report centimetres rounded to
    // two decimals.
    EXPECT_DOUBLE_EQ(std::stod(c.cm_width), layout["cm"]["width"].toDouble());
    EXPECT_DOUBLE_EQ(std::stod(c.cm_height), layout["cm"]["height"].toDouble());
    EXPECT_EQ(c.upside_down, layout["upside_down"].toBool());
    // Pixels per centimetre. For 575.74 dpi, k = 226.669, so a 20.29 cm width puts the right edge
    // at 100 + 4599.12 = 4699.12, matching the rect to within 1e-3 of the rounded centimetres.
    const double k = c.dpi / 2.54;
    EXPECT_NEAR(c.left, layout["rect"]["left"].toDouble(), 1e-3);
    EXPECT_NEAR(c.top, layout["rect"]["top"].toDouble(), 1e-3);
    EXPECT_NEAR(c.left + std::stod(c.cm_width) * k, layout["rect"]["right"].toDouble(), 1e-3);
    EXPECT_NEAR(c.top + std::stod(c.cm_height) * k, layout["rect"]["bottom"].toDouble(), 1e-3);
  }
  // Inches from the printer's resolution: 4599 and 3450 pixels at 575.74 dpi.
  ASSERT_EQ(0, Print({File("card.png"), "--dry-run", "--page", "4800x6600", "--dpi", "575.74",
                      "--placement", "fit"}));
  const QJsonObject layout = QJsonDocument::fromJson(QByteArray::fromStdString(out_)).object();
  // 4599 / 575.74 = 7.988 and 3450 / 575.74 = 5.992, rounded to two decimals.
  EXPECT_DOUBLE_EQ(7.99, layout["inches"]["width"].toDouble());
  EXPECT_DOUBLE_EQ(5.99, layout["inches"]["height"].toDouble());
}

TEST_F(PrintTool, WritesOnePagePerCopyOnThePaper) {
  ASSERT_EQ(0, Print({File("card.png"), File("card.pdf"), "--paper", "A4", "--landscape",
                      "--copies", "3", "--placement", "half-fold"}))
      << err_;
  const std::string info = PdfInfo(File("card.pdf"));
  EXPECT_NE(std::string::npos, info.find("Pages: 3")) << info;
  // A4 landscape is 842 x 595 points, and three copies give three pages.
  EXPECT_NE(std::string::npos, info.find("842 x 595 pts")) << info;
}

TEST_F(PrintTool, BadUsageAndFailedJobs) {
  const std::vector<std::string> bad[] = {
      {File("card.png")},
      {File("card.png"), "--dry-run", "--placement", "middle"},
      {File("card.png"), "--dry-run", "--paper", "Z9"},
      {File("card.png"), "--dry-run", "--dpi", "abc"},
      {File("card.png"), "--dry-run", "--dpi", "0"},
      {File("card.png"), "--dry-run", "--copies", "2001"},
      {File("card.png"), "--dry-run", "--page", "4800"},
      {File("card.png"), "--printer", "q", "--wait", "-1"},
  };
  // Exit code 2 marks bad usage; words.back() names the offending value when a case fails.
  for (const auto& words : bad) EXPECT_EQ(2, Print(words)) << words.back();
  // No print service to reach: an error, not a job reported as sent.
  setenv("CUPS_SERVER", File("nowhere.sock").c_str(), 1);
  EXPECT_EQ(1, Print({File("card.png"), "--printer", "q"}));
  EXPECT_NE(std::string::npos, err_.find("cannot reach the print service")) << err_;
  // Cleared so the later run in this test reaches no changed service setting.
  unsetenv("CUPS_SERVER");
  // A file that cannot be written is an error that names it.
  EXPECT_EQ(1, Print({File("card.png"), File("missing/card.pdf")}));
  EXPECT_NE(std::string::npos, err_.find("missing/card.pdf")) << err_;
}

}  // namespace
}  // namespace velmora
