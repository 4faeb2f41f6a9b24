// The file commands from the window's items: New with a size the card cannot hold, a failed
// Open, replacing an existing file, what Save writes after an export, and Exit's recent list.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QSpinBox>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "WindowTest.h"
#include "app/SidePanel.h"
#include "cards/NewProjectDialog.h"
#include "files/JpegCompressionDialog.h"
#include "files/ProjectFile.h"
#include "imageio/PictureIO.h"
#include "widgets/CollapsibleSection.h"

namespace velmora {
namespace {

constexpr Color32 kRed = 0xFFFF0000;

class FileCommandsTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    window->services().show_message = [this](const QString& text, bool is_error) {
      (is_error ? errors : notes) << text;
    };
    window->services().answer_question = [this](const QString& text) {
      questions << text;
      return answer;
    };
  }

  QString Path(const char* name) { return QString::fromStdString(folder / name); }
  void Trigger(const char* name) {
    ASSERT_TRUE(Enabled(name)) << name;
    window->action(name)->trigger();
  }
  // Answers the New Project dialog as soon as the command shows it.
  void AnswerNewProject(std::function<void(NewProjectDialog*)> fill) {
    QTimer::singleShot(0, [this, fill] {
      auto* d = qobject_cast<NewProjectDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      fill(d);
      d->accept();
    });
  }
  // A card saved as a project under `name`, so Save has a name to write to.
  void SavedProject(const char* name) {
    doc().NewCanvas(8, 8, kRed);
    files().ask_save_name = [this, name](int& filter) {
      filter = 1;
      return Path(name);
    };
    ASSERT_TRUE(files().SaveAs());
    files().ask_save_name = nullptr;
  }

  QStringList errors, notes, questions;
  QMessageBox::StandardButton answer = QMessageBox::No;
};

TEST_F(FileCommandsTest, NewRefusesACardTooLargeAndKeepsTheOpenOne) {
  const struct {
    const char* label;
    std::function<void(NewProjectDialog*)> fill;
  } cases[] = {
      {"20000 x 20000 pixels",
       [](NewProjectDialog* d) {
         d->findChild<QSpinBox*>("WI")->setValue(20000);
         d->findChild<QSpinBox*>("HE")->setValue(20000);
       }},
      {"A3 at 1200 dpi",
       [](NewProjectDialog* d) {
         d->ChooseTemplate("a3");
         d->findChild<QSpinBox*>("Resol")->setValue(1200);
       }},
      {"100 x 60 inches at 300 dpi",
       [](NewProjectDialog* d) {
         auto* units = d->findChild<QComboBox*>("CEP");
         units->setCurrentIndex(units->findData(int(SizeUnit::kInches)));
         d->findChild<QSpinBox*>("Resol")->setValue(300);
         d->findChild<QSpinBox*>("WI")->setValue(100);
         d->findChild<QSpinBox*>("HE")->setValue(60);
       }},
  };
  SavedProject("card.vlm");
  doc().Changed();
  for (const auto& c : cases) {
    errors.clear();
    AnswerNewProject(c.fill);
    Trigger("mnFileNew");  // the save prompt is answered No
    const NewProjectDialog* d = files().templates();
    EXPECT_GT(int64_t{d->ProjectWidth()} * d->ProjectHeight(), kMaxPicturePixels) << c.label;
    ASSERT_EQ(errors.size(), 1) << c.label;
    EXPECT_TRUE(errors[0].contains("larger than Velmora can hold")) << errors[0].toStdString();
    EXPECT_EQ(doc().base_image().width(), 8) << c.label;
    EXPECT_EQ(doc().base_image().Pixel(0, 0), kRed) << c.label;
    EXPECT_EQ(files().CurrentFileName(), Path("card.vlm")) << c.label;
  }
  // The window goes on: a size it can hold makes the card.
  AnswerNewProject([](NewProjectDialog* d) { d->ChooseTemplate("640x480"); });
  Trigger("mnFileNew");
  EXPECT_EQ(doc().base_image().width(), 640);
  EXPECT_TRUE(files().CurrentFileName().isEmpty());
}

TEST_F(FileCommandsTest, NewExpandsACollapsedCardProperties) {
  SidePanel* panel = window->side_panel();
  panel->SetCardPage(CardPage::kBackground, new QWidget);
  panel->card_section->SetCollapsed(true);
  AnswerNewProject([](NewProjectDialog* d) { d->ChooseTemplate("640x480"); });
  Trigger("mnFileNew");
  EXPECT_FALSE(panel->card_section->collapsed());
  EXPECT_EQ(panel->card_section->height(), 328);
  EXPECT_TRUE(panel->card_section->isVisibleTo(window.get()));
}

// Save keeps writing the project after a damaged file failed to open.
TEST_F(FileCommandsTest, FailedOpenLeavesTheNamesSaveUses) {
  SavedProject("card.vlm");
  QFile damaged(Path("damaged.png"));
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  const qint64 damaged_size = damaged.write("\x89PNG\r\n\x1a\n not really");
  damaged.close();
  doc().AppendBitmapLayer(Bitmap32(2, 2, kRed), {0, 0, 2, 2});
  files().ask_open_name = [this] { return Path("damaged.png"); };
  Trigger("mnFileOpen");  // the save prompt is answered No
  ASSERT_EQ(errors.size(), 1);
  EXPECT_EQ(files().CurrentFileName(), Path("card.vlm"));

  Trigger("Save1");
  EXPECT_EQ(QFileInfo(Path("damaged.png")).size(), damaged_size)
      << "the damaged file is not written";
  CardDocument reopened;
  LoadProject(reopened, Path("card.vlm").toStdString());
  EXPECT_EQ(reopened.LayerCount(), 1) << "Save wrote the project";
}

// The final name is asked about once whenever it exists, also when it was clicked with its
// extension; No writes nothing.
TEST_F(FileCommandsTest, SaveAsAsksOnceBeforeReplacingAFile) {
  doc().NewCanvas(4, 4, kRed);
  const auto file_text = [this] {
    QFile f(Path("old.png"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  const struct {
    const char* typed;
    bool exists;
  } cases[] = {{"old.png", true}, {"old", true}, {"new", false}};
  for (const auto& c : cases) {
    files().ask_save_name = [&](int& filter) {
      filter = 5;  // PNG
      return Path(c.typed);
    };
    for (const auto reply : {QMessageBox::No, QMessageBox::Yes}) {
      QFile marker(Path("old.png"));
      ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
      marker.write("the old file");
      marker.close();
      QFile::remove(Path("new.png"));
      questions.clear();
      answer = reply;
      const bool written = files().SaveAs();
      EXPECT_EQ(questions.size(), c.exists ? 1 : 0) << c.typed;
      const bool replaced = c.exists && reply == QMessageBox::Yes;
      EXPECT_EQ(written, !c.exists || replaced) << c.typed;
      EXPECT_EQ(file_text() != "the old file", replaced) << c.typed;
    }
  }
  EXPECT_EQ(LoadPicture(Path("new.png").toStdString()).Pixel(0, 0), kRed);
}

// Exporting a project card leaves Save on the project; a flattened file of a card with layers
// does not count as saving it.
TEST_F(FileCommandsTest, ExportKeepsSaveOnTheProjectAndLayersUnsaved) {
  SavedProject("card.vlm");
  doc().AppendBitmapLayer(Bitmap32(2, 2, 0xFF00FF00), {1, 1, 3, 3});
  files().ask_save_name = [this](int& filter) {
    EXPECT_EQ(filter, 5) << "Export Card To > PNG";
    return Path("export");
  };
  Trigger("PNG1");
  ASSERT_TRUE(QFile::exists(Path("export.png")));
  EXPECT_EQ(files().CurrentFileName(), Path("card.vlm"));
  EXPECT_EQ(doc().modified_mark(), kMarkChanged) << "the layer is not saved in any file yet";

  Trigger("Save1");
  CardDocument reopened;
  LoadProject(reopened, Path("card.vlm").toStdString());
  EXPECT_EQ(reopened.LayerCount(), 1);
  EXPECT_EQ(doc().modified_mark(), kMarkUnchanged);

  // A card never saved as a project: the picture becomes Save's file, but with layers the card
  // stays changed and quitting asks.
  AnswerNewProject([](NewProjectDialog* d) { d->ChooseTemplate("640x480"); });
  Trigger("mnFileNew");
  doc().AppendBitmapLayer(Bitmap32(2, 2, 0xFF00FF00), {1, 1, 3, 3});
  files().ask_save_name = [this](int& filter) {
    filter = 2;
    return Path("flat");
  };
  ASSERT_TRUE(files().SaveAs());
  EXPECT_EQ(files().CurrentFileName(), Path("flat.bmp"));
  EXPECT_EQ(doc().modified_mark(), kMarkChanged);
  questions.clear();
  answer = QMessageBox::Cancel;
  EXPECT_FALSE(files().ConfirmSave());
  EXPECT_EQ(questions.size(), 1);
  doc().FreeAllLayers();
  ASSERT_TRUE(files().Save());
  EXPECT_EQ(doc().modified_mark(), kMarkUnchanged) << "without layers the picture is the card";
}

TEST_F(FileCommandsTest, ExitWritesTheRecentListEvenWhenTheSavePromptCancels) {
  SavedProject("card.vlm");
  doc().Changed();
  window->show();
  answer = QMessageBox::Cancel;
  Trigger("N5");
  EXPECT_EQ(questions.size(), 1);
  EXPECT_TRUE(window->isVisible()) << "Cancel keeps the window open";
  QFile list(Path("Dirs.lst"));
  ASSERT_TRUE(list.open(QIODevice::ReadOnly));
  EXPECT_EQ(list.readAll(), (Path("card.vlm") + "\r\n").toUtf8());
}

// A name whose bytes are not UTF-8 comes from the dialog (or the command line) as text with
// those bytes replaced; the card still opens from that file, and Save writes it again there
// rather than to a new file named by the replaced text.
TEST_F(FileCommandsTest, OpensAndSavesFilesWhoseNamesAreNotUtf8) {
  const std::string raw = folder / "card-\xff\xfe.vlm";
  CardDocument stored;
  stored.NewCanvas(6, 4, kRed);
  stored.AppendBitmapLayer(Bitmap32(2, 2, kRed), {0, 0, 2, 2});
  SaveProject(stored, raw);
  const QString shown = QFile::decodeName(QByteArray::fromStdString(raw));
  ASSERT_NE(QFile::encodeName(shown).toStdString(), raw) << "the text does not name the file";

  files().ask_open_name = [&] { return shown; };
  Trigger("mnFileOpen");
  ASSERT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  EXPECT_EQ(doc().LayerCount(), 1);

  doc().AppendBitmapLayer(Bitmap32(3, 3, kRed), {1, 1, 4, 4});
  Trigger("Save1");
  ASSERT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  CardDocument reopened;
  LoadProject(reopened, raw);
  EXPECT_EQ(reopened.LayerCount(), 2);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                          std::filesystem::directory_iterator()),
            1)
      << "no second file";
}

}  // namespace
}  // namespace velmora
