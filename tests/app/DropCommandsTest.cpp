// Files dropped on the window, as a file manager drops them (text/uri-list): pictures on the card
// become layers, a card dropped where none is open or on the Start panel opens, anything else is
// refused.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <memory>

#include "WindowTest.h"
#include "app/SidePanel.h"
#include "files/ProjectFile.h"
#include "imageio/PictureIO.h"
#include "widgets/CollapsibleSection.h"
#include "widgets/LayerView.h"

namespace velmora {
namespace {

class DropTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // The window is shown so its view and side panel are laid out when DropOn maps a point onto
    // them.
    window->show();
    window->services().show_message = [this](const QString& text, bool) { messages << text; };
    // Every save prompt is recorded and answered No, so the drop goes on without saving.
    window->services().answer_question = [this](const QString& text) {
      questions << text;
      return QMessageBox::No;
    };
    SavePicture(folder / "a.png", Bitmap32(30, 20, 0xFF112233));
    SavePicture(folder / "b.bmp", Bitmap32(10, 40, 0xFF445566));
    testing::WriteBytes(folder / "notes.txt", "text");
    CardDocument card;
    card.NewCanvas(50, 60, 0xFF778899);
    card.AppendBitmapLayer(Bitmap32(4, 4, 0xFF000000), {0, 0, 4, 4});
    // A saved project of 50 x 60 with one layer. Its width is what the card-opening test checks at
    // the end.
    SaveProject(card, folder / "card.vlm");
  }

  std::unique_ptr<QMimeData> Files(std::initializer_list<const char*> names) {
    auto mime = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    // Each name becomes a local file URL under the test folder, as a file manager would offer it.
    for (const char* n : names) urls << QUrl::fromLocalFile(QString::fromStdString(folder / n));
    mime->setUrls(urls);
    return mime;
  }
  // Drags `mime` over the middle of `place` and drops it there, as a file manager offering copy
  // and move does. True when the window took it, as a copy.
  bool DropOn(QWidget* place, const QMimeData& mime) {
    const QPoint at = place->mapTo(window.get(), place->rect().center());
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, offered, &mime, Qt::LeftButton, Qt::NoModifier);
    // The drag proposes a move, as a file manager's default would. The window is expected to turn
    // the drop into a copy.
    enter.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(window.get(), &enter);
    // A refused drag-enter means the window declines the files, so no drop is sent.
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(at), offered, &mime, Qt::LeftButton, Qt::NoModifier);
    drop.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(window.get(), &drop);
    QApplication::processEvents();  // the work follows the drop
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction) << "a move would delete the dropped file";
    return drop.isAccepted();
  }
  QWidget* view() { return window->view(); }

  QStringList messages, questions;
};

// Each picture becomes its own layer, centred on the view's centre. The last one dropped is
// selected, and no question is asked.
TEST_F(DropTest, PicturesOnTheCardBecomeOneLayerEachAsAddNewPhotoPlacesThem) {
  doc().NewCanvas(200, 100, 0xFFFFFFFF);
  ASSERT_TRUE(DropOn(view(), *Files({"a.png", "b.bmp"})));
  ASSERT_EQ(doc().LayerCount(), 2);
  const QPoint centre = window->view()->ViewCentre();
  for (int i = 0; i < 2; ++i) {
    const FloatRect r = doc().LayerAt(i).location().ToRect();
    EXPECT_DOUBLE_EQ((r.left + r.right) / 2, centre.x()) << i;
    EXPECT_DOUBLE_EQ((r.top + r.bottom) / 2, centre.y()) << i;
  }
  EXPECT_EQ(doc().LayerAt(0).AsBitmap()->bitmap().width(), 30);
  EXPECT_EQ(doc().LayerAt(1).AsBitmap()->bitmap().Pixel(0, 0), 0xFF445566u);
  EXPECT_EQ(doc().selected_layer(), &doc().LayerAt(1));
  EXPECT_TRUE(questions.isEmpty());
}

// A project or a picture opens as the card when none is open. Over an unsaved canvas, one save
// question comes first. Every case ends with the dropped file as the current, unchanged file.
TEST_F(DropTest, ACardOpensWhereNoneIsOpenAndAProjectOnTheCardAsksToSaveFirst) {
  const struct {
    const char* name;
    bool card_before;
  } cases[] = {{"card.vlm", false}, {"a.png", false}, {"card.vlm", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    doc().ResetDocument();
    // Resetting and emptying the base image leaves no card open.
    doc().MutableBaseImage().SetSize(0, 0);
    if (c.card_before) doc().NewCanvas(8, 8, 0xFFFFFFFF);  // changed, not saved
    questions.clear();
    ASSERT_TRUE(DropOn(view(), *Files({c.name})));
    EXPECT_EQ(files().CurrentFileName().toStdString(), folder / c.name);
    EXPECT_EQ(doc().modified_mark(), kMarkUnchanged);
    EXPECT_EQ(questions.size(), c.card_before ? 1 : 0);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
  }
  EXPECT_EQ(doc().base_image().width(), 50);
}

// Each refused case leaves the layers and the open or closed state of the card as they were. So
// does a picture dropped on a side panel section.
TEST_F(DropTest, AnythingElseIsRefusedAndChangesNothing) {
  const auto text = std::make_unique<QMimeData>();
  text->setText("a.png");
  const auto web = std::make_unique<QMimeData>();
  web->setUrls({QUrl("https://example.org/a.png")});
  const auto missing = Files({"gone.png"});
  const auto unknown = Files({"notes.txt"});
  const auto mixed = Files({"a.png", "notes.txt"});
  const auto two = Files({"a.png", "b.bmp"});
  const struct {
    const char* what;
    const QMimeData* mime;
    bool card_open;
  } cases[] = {
      {"text", text.get(), true},
      {"a web address", web.get(), true},
      {"a file that is not there", missing.get(), true},
      {"a file of no picture format", unknown.get(), true},
      {"a picture with another file", mixed.get(), true},
      {"two files where a card is to open", two.get(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    doc().ResetDocument();
    doc().MutableBaseImage().SetSize(0, 0);
    if (c.card_open) doc().NewCanvas(100, 100, 0xFFFFFFFF);
    EXPECT_FALSE(DropOn(view(), *c.mime));
    EXPECT_EQ(doc().LayerCount(), 0);
    EXPECT_EQ(doc().HasCard(), c.card_open);
  }
  // Beside the card (the side panel's other sections) while a card is open.
  doc().NewCanvas(100, 100, 0xFFFFFFFF);
  // The Start section is hidden so the drop lands on a section that is expected to take no files.
  window->side_panel()->start_section->hide();
  EXPECT_FALSE(DropOn(window->side_panel()->image_section, *Files({"a.png"})));
  EXPECT_EQ(doc().LayerCount(), 0);
  EXPECT_TRUE(messages.isEmpty());
}

}  // namespace
}  // namespace velmora
