// velmora-tool print --printer: jobs through a real print queue of a private print service.

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "PdfPages.h"
#include "PrivateCups.h"
#include "ToolRun.h"
#include "imageio/PictureIO.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;
using testing::NearColour;

constexpr Color32 kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

class PrintQueue : public testing::ToolRun {
 protected:
  void SetUp() override {
    ToolRun::SetUp();
    cups_ = std::make_unique<testing::PrivateCups>();
    if (!cups_->skip_reason().empty()) GTEST_SKIP() << cups_->skip_reason();
    // Red left half, blue right half: a turned or mirrored job shows.
    Bitmap32 card(1000, 750, kRed);
    card.FillRect({500, 0, 1000, 750}, kBlue);
    SavePicture(File("card.png"), card);
    card_bytes_ = Slurp(File("card.png"));
  }
  void TearDown() override {
    cups_.reset();
    ToolRun::TearDown();
  }
  int Print(std::vector<std::string> words) {
    words.insert(words.begin(), File("card.png"));
    return Run("print", words);
  }
  // The jobs still waiting or printing on the queue, as lpstat lists them.
  std::string OpenJobs(const std::string& queue) {
    std::string jobs;
    cups_->Command({"lpstat", "-W", "not-completed", "-o", queue}, &jobs);
    return jobs;
  }

  std::unique_ptr<testing::PrivateCups> cups_;
  std::string card_bytes_;
};

// The PDF that arrives holds the card where the layout put it; the queue counts every copy.
TEST_F(PrintQueue, PrintsTheCardWhereTheLayoutPutsIt) {
  ASSERT_EQ("", cups_->AddPdfQueue("velmora-pdf"));
  const std::vector<std::string> layout = {"--paper", "A4", "--dpi", "100", "--placement", "fit"};
  std::vector<std::string> words = layout;
  words.push_back("--dry-run");
  ASSERT_EQ(0, Print(words)) << err_;
  const QJsonObject rect =
      QJsonDocument::fromJson(QByteArray::fromStdString(out_)).object()["rect"].toObject();

  words = layout;
  words.insert(words.end(), {"--printer", "velmora-pdf", "--copies", "2"});
  ASSERT_EQ(0, Print(words)) << err_ << cups_->LogTail();
  EXPECT_EQ(std::string::npos, err_.find("velmora-tool:")) << err_;
  // Copies go to the queue, which makes them (the PDF printer may write one page for both).
  EXPECT_NE(std::string::npos, cups_->PageLog().find("velmora-pdf root 1 ")) << cups_->PageLog();
  EXPECT_NE(std::string::npos, cups_->PageLog().find("] total 2 ")) << cups_->PageLog();
  const std::vector<std::string> pdfs = cups_->WaitForPdfs(1, 60s);
  ASSERT_EQ(1u, pdfs.size()) << cups_->LogTail();
  const QImage page = testing::RasterisePdf(pdfs[0], 100, File("page"));
  ASSERT_FALSE(page.isNull());
  EXPECT_NEAR(827, page.width(), 2);
  EXPECT_NEAR(1169, page.height(), 2);
  const int x0 = int(rect["left"].toDouble()), x1 = int(rect["right"].toDouble());
  const int y0 = int(rect["top"].toDouble()), y1 = int(rect["bottom"].toDouble());
  const int mid_x = (x0 + x1) / 2, mid_y = (y0 + y1) / 2;
  const struct {
    int x, y;
    Color32 colour;
  } probes[] = {
      {x0 + 4, y0 + 4, kRed},  {mid_x - 5, mid_y, kRed}, {mid_x + 5, mid_y, kBlue},
      {x1 - 5, y1 - 5, kBlue}, {x0 - 5, mid_y, kWhite},  {x1 + 4, mid_y, kWhite},
      {mid_x, y0 - 5, kWhite}, {mid_x, y1 + 4, kWhite},
  };
  for (const auto& p : probes)
    EXPECT_TRUE(NearColour(page.pixel(p.x, p.y), p.colour))
        << p.x << "," << p.y << ": " << std::hex << page.pixel(p.x, p.y);
  EXPECT_EQ(card_bytes_, Slurp(File("card.png")));
}

// A queue that holds its jobs on purpose keeps the job: the tool says where it stands and
// cancels nothing.
TEST_F(PrintQueue, JobHeldOnPurposeStaysInTheQueue) {
  ASSERT_EQ("", cups_->AddPdfQueue("held"));
  ASSERT_TRUE(cups_->Command({"lpadmin", "-p", "held", "-o", "job-hold-until-default=indefinite"}));
  EXPECT_EQ(0, Print({"--printer", "held"})) << err_;
  EXPECT_NE(std::string::npos, err_.find("the job held-1 is held in the queue \"held\"")) << err_;
  EXPECT_NE("", OpenJobs("held"));
}

// A queue that cannot take the job is refused before anything is sent.
TEST_F(PrintQueue, QueueThatCannotTakeTheJobIsAClearError) {
  struct Case {
    const char* queue;
    std::vector<std::string> make_it_so;  // a CUPS command run after the queue is added
    const char* message;
  };
  const Case cases[] = {
      {"missing", {}, "there is no print queue \"missing\""},
      {"closed",
       {"cupsreject", "-r", "Out of paper", "closed"},
       "\"closed\" is not accepting jobs: Out of paper"},
      {"off", {"cupsdisable", "-r", "Switched off", "off"}, "\"off\" is stopped: Switched off"},
      {"bad/name", {}, "\"bad/name\" is no print queue name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.queue);
    if (!c.make_it_so.empty()) {
      ASSERT_EQ("", cups_->AddPdfQueue(c.queue));
      ASSERT_TRUE(cups_->Command(c.make_it_so));
    }
    EXPECT_EQ(1, Print({"--printer", c.queue}));
    EXPECT_NE(std::string::npos, err_.find(c.message)) << err_;
    if (!c.make_it_so.empty()) {
      EXPECT_EQ("", OpenJobs(c.queue));
    }
  }
  EXPECT_TRUE(cups_->WaitForPdfs(1, 0ms).empty());
  EXPECT_EQ(card_bytes_, Slurp(File("card.png")));
}

// A printer that fails in the middle of the job: whatever the queue then does with the job,
// the tool says so and leaves no job behind that might still print later.
TEST_F(PrintQueue, PrinterFailingMidJobIsAClearError) {
  struct Case {
    const char* policy;
    const char* message;
  };
  const Case cases[] = {
      {"abort-job", "could not print the job jammed-abort-job-"},
      {"stop-printer", "the printer of the queue \"jammed-stop-printer\" stopped"},
      {"retry-job", "could not print the job"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.policy);
    const std::string queue = std::string("jammed-") + c.policy;
    ASSERT_EQ("", cups_->AddFailingQueue(queue, c.policy));
    EXPECT_EQ(1, Print({"--printer", queue, "--wait", "60"}));
    EXPECT_NE(std::string::npos, err_.find(c.message)) << err_;
    EXPECT_NE(std::string::npos, err_.find("The printer jammed")) << err_;
    EXPECT_EQ("", OpenJobs(queue));
  }
  EXPECT_EQ(card_bytes_, Slurp(File("card.png")));
}

}  // namespace
}  // namespace velmora
