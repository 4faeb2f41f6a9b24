// The Help menu: the about box and the three links, each handed to the desktop.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QUrl>
#include <filesystem>

#include "WindowTest.h"
#include "app/AboutBox.h"

namespace velmora {
namespace {

// Swaps the window's message and URL services for recorders, so no desktop program is ever
// started. Each call is kept in order in messages or opened.
class HelpTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // The second argument is ignored, so every message is recorded whatever its kind.
    window->services().show_message = [this](const QString& text, bool) { messages << text; };
    window->services().open_url = [this](const QUrl& url) {
      opened << url;
      // The service's result is desktop_opens, so a test can make the desktop report that no
      // program took the link.
      return desktop_opens;
    };
  }
  QList<QUrl> opened;
  QStringList messages;
  bool desktop_opens = true;
};

TEST_F(HelpTest, TheLinksGoToTheDesktopsDefaultPrograms) {
  // The samples link is opened only when this folder exists; the next test covers the missing
  // folder.
  std::filesystem::create_directory(folder / "Cards");
  const struct {
    const char* item;
    QString scheme;
  } cases[] = {{"mnSupport", "mailto"}, {"mnSamples", "file"}, {"mnWeb", "https"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    // Cleared for each case, so the size check proves each item hands over exactly one URL.
    opened.clear();
    ASSERT_TRUE(Enabled(c.item));
    window->action(c.item)->trigger();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].scheme(), c.scheme);
    EXPECT_TRUE(opened[0].isValid());
  }
  // The items are triggered again after the loop so the last recorded URL can be checked in
  // detail.
  window->action("mnSamples")->trigger();
  EXPECT_EQ(opened.back().toLocalFile().toStdString(), folder / "Cards");
  window->action("mnSupport")->trigger();
  // A mailto URL keeps its address in the path, so an '@' there shows an address was filled in.
  EXPECT_TRUE(opened.back().path().contains('@')) << opened.back().toString().toStdString();
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(HelpTest, AMissingFolderOrNoProgramForTheLinkIsSaid) {
  window->action("mnSamples")->trigger();  // there is no "Cards" folder
  // With no folder, nothing reaches the desktop; the single message names the folder instead.
  EXPECT_TRUE(opened.isEmpty());
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].contains("Cards")) << messages[0].toStdString();
  // From here open_url still records the URL but returns false, and that failure gives the second
  // message.
  desktop_opens = false;
  window->action("mnWeb")->trigger();
  ASSERT_EQ(messages.size(), 2);
  EXPECT_TRUE(messages[1].contains("no program")) << messages[1].toStdString();
}

TEST_F(HelpTest, HelpOpensTheLocalManualOrSaysWhereItIsMissing) {
  ASSERT_TRUE(Enabled("mnHelpTopics"));
  window->action("mnHelpTopics")->trigger();  // no manual in the data folders yet
  EXPECT_TRUE(opened.isEmpty());
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].contains(QString::fromStdString(folder / "help")))
      << messages[0].toStdString();

  // Once help/index.html exists the same item opens it as a local file, and the message count
  // stays at the one from the first trigger.
  std::filesystem::create_directory(folder / "help");
  testing::WriteBytes(folder / "help/index.html", "<html></html>\n");
  window->action("mnHelpTopics")->trigger();
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(opened[0].isLocalFile());
  EXPECT_EQ(opened[0].toLocalFile().toStdString(), folder / "help/index.html");
  EXPECT_EQ(messages.size(), 1);
}

TEST_F(HelpTest, AboutBoxNamesVersionLicenceLibrariesAndCredits) {
  std::filesystem::create_directory(folder / "Credits");
  testing::WriteBytes(folder / "Credits/Credits.txt", "Heart Cluster, by Jon Phillips\n");
  // The checks run inside the callback while the box is up; accept() ends the box so control comes
  // back to the test.
  Answer<AboutBox>("TAboutBox", [](AboutBox* box) {
    const QString text = box->findChild<QLabel*>("AboutText")->text();
    EXPECT_TRUE(text.contains("Velmora"));
    EXPECT_TRUE(text.contains("Version " + AboutBox::Version()));
    EXPECT_FALSE(AboutBox::Version().isEmpty());
    // The licence is looked for HTML-escaped, because the label holds it as rich text.
    EXPECT_TRUE(text.contains(AboutBox::Licence().toHtmlEscaped()));
    for (const char* library : {"Qt ", "libjpeg", "libpng", "giflib", "libtiff"}) {
      EXPECT_TRUE(text.contains(library)) << library;
    }
    EXPECT_EQ(box->credits()->toPlainText(), "Heart Cluster, by Jon Phillips\n");
    box->accept();
  });
  window->action("mnAbout")->trigger();
  EXPECT_TRUE(answered);

  // With the credits folder removed, LoadCredits is called again on the same box, a child of the
  // window, to check the text shown for an unreadable file.
  std::filesystem::remove_all(folder / "Credits");
  auto* box = window->findChild<AboutBox*>("TAboutBox");
  box->LoadCredits();
  EXPECT_TRUE(box->credits()->toPlainText().contains("cannot be read"));
}

}  // namespace
}  // namespace velmora
