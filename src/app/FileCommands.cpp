/*
 * Carries out the File menu's commands on one FileCommands object, a child of the main window that
 * FileCommandsOf finds again by its object name. Two remembered names decide where Save writes:
 * opening sets open_name_, and a write that becomes current moves the name into save_name_, which
 * takes precedence. Open, drops, Recent Cards and the command line all end in OpenCard, which
 * reads the file before touching any name. Save and Save As both end in AfterWriting, which sets
 * the modified mark.
 */
#include "app/FileCommands.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <filesystem>

#include "app/MainWindow.h"
#include "app/NativePath.h"
#include "app/SettingsFiles.h"
#include "app/SidePanel.h"
#include "cards/NewProjectDialog.h"
#include "files/GifSettingsDialog.h"
#include "files/JpegCompressionDialog.h"
#include "graphics/Error.h"
#include "widgets/CollapsibleSection.h"
#include "widgets/Icons.h"
#include "widgets/LayerView.h"
#include "widgets/LinkLabel.h"

namespace velmora {
namespace {

QString Qs(std::string_view s) { return QString::fromUtf8(s.data(), int(s.size())); }
std::string Std(const QString& s) { return NativePath(s); }

constexpr Color32 kNewCardColour = 0xFFFFFFFF;
constexpr int kCardPropertiesHeight = 328;

// Whether any layer holds a bitmap; AfterWriting uses it to tell when a flat picture has lost
// layers. A card with no layers gives false.
bool HasBitmapLayers(const CardDocument& doc) {
  for (int i = 0; i < doc.LayerCount(); ++i) {
    if (doc.LayerAt(i).is_bitmap()) return true;
  }
  return false;
}

// New refuses a size the raster core cannot hold, with the limits in words.
void CheckNewCardSize(int width, int height) {
  // Both sides must lie in 1..kMaxPictureSide, so zero or negative sizes fail too. The area is
  // multiplied in 64 bits: 40000 x 60000 is 2,400,000,000, beyond a 32-bit int's 2,147,483,647,
  // and would wrap before the comparison.
  if (width >= 1 && height >= 1 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
      int64_t{width} * height <= kMaxPicturePixels) {
    return;
  }
  // The million figure comes from integer division, so the message gives the pixel limit in whole
  // millions, rounded down.
  throw Error("A card of " + std::to_string(width) + " x " + std::to_string(height) +
              " pixels is larger than Velmora can hold: a card may be at most " +
              std::to_string(kMaxPictureSide) + " pixels wide or high and " +
              std::to_string(kMaxPicturePixels / 1000000) +
              " million pixels in all. Choose a smaller size or a lower resolution.");
}

}  // namespace

FileCommands::FileCommands(MainWindow& window) : QObject(&window), window_(window) {
  setObjectName("FileCommands");
  // The dialogs, created once and kept for the whole run, so each keeps its last settings.
  gif_type_ = new GifSettingsDialog(&window);
  compress_ = new JpegCompressionDialog(&window);
  templates_ = new NewProjectDialog(&window);
  // The recent list is read once here; the settings writer registered next writes it back whenever
  // the window writes its settings.
  recent_ = RecentCards(ReadRecentCards(window.paths().SettingsFile(kRecentFileName)));
  window.AddSettingsWriter([this] { WriteRecentList(); });
  window.services().confirm_save = [this] { return ConfirmSave(); };
}

QString FileCommands::CurrentFileName() const {
  // A name saved to wins over the name opened, so after Save As the newly written file is the one
  // Save writes.
  return !save_name_.isEmpty() ? save_name_ : open_name_;
}

void FileCommands::ForgetFileNames() {
  open_name_.clear();
  save_name_.clear();
}

void FileCommands::FitIfLarger() {
  const Bitmap32& b = window_.document().base_image();
  const QSize vp = window_.view()->viewport()->size();
  // The view is fitted only when the card exceeds the viewport less a 20-pixel margin: in an 800 x
  // 600 viewport a 790 x 500 card is fitted (790 > 780), a 700 x 500 one is not.
  if (b.width() > vp.width() - 20 || b.height() > vp.height() - 20) window_.view()->FitToWindow();
}

bool FileCommands::ConfirmSave() {
  // Any mark other than kMarkChanged lets the command go on without asking.
  if (window_.document().modified_mark() != kMarkChanged) return true;
  const auto answer = window_.services().Ask(
      "Save changes to the file?", QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
      QMessageBox::Yes, QMessageBox::Cancel);
  if (answer == QMessageBox::No) return true;
  // Cancel, or any answer that is neither Yes nor No, stops the command.
  if (answer != QMessageBox::Yes) return false;
  // Nothing unsaved is thrown away: a Save that wrote nothing stops the command.
  return Save();
}

void FileCommands::NewProject() {
  CardDocument& doc = window_.document();
  if (doc.HasCard() && !ConfirmSave()) return;
  if (!templates_->Run()) return;  // a cancelled dialog changes nothing
  const int w = templates_->ProjectWidth(), h = templates_->ProjectHeight();
  // Throws before NewCanvas, so a refused size leaves the open card, its names and its undo
  // history as they were.
  CheckNewCardSize(w, h);
  doc.NewCanvas(w, h, kNewCardColour);  // the card is replaced only once the page exists
  // With both names empty, Save falls through to Save As for the new card.
  open_name_.clear();
  save_name_.clear();
  doc.ClearUndo();
  window_.SetSaveOffered(true);
  SidePanel* panel = window_.side_panel();
  panel->image_section->show();
  panel->card_section->set_expanded_height(kCardPropertiesHeight);
  panel->card_section->SetCollapsed(false);
  panel->card_section->setVisible(panel->HasCardPages());
  panel->start_section->hide();
  window_.view()->FitToWindow();
  window_.set_status_text(0, "New project");
  window_.ShowCardSize();
  emit cardSettled();
}

void FileCommands::OpenCard(const QString& name) {
  CardDocument& doc = window_.document();
  OpenCardFile(doc, Std(name));  // reads everything before the card is replaced
  // The names change only after a read that did not throw; clearing save_name_ makes
  // CurrentFileName return the opened file.
  save_name_.clear();
  open_name_ = name;
  doc.ClearUndo();
  ShowOpenedCard(name);
  emit cardSettled();
}

void FileCommands::OpenRecovered(const QString& project, const QString& old_name) {
  CardDocument& doc = window_.document();
  OpenCardFile(doc, Std(project));
  save_name_.clear();
  // An empty old_name leaves both names empty, so Save goes to Save As.
  open_name_ = old_name;
  doc.ClearUndo();
  SidePanel* panel = window_.side_panel();
  panel->image_section->show();
  panel->start_section->hide();
  // A card never saved has no file of its own yet: Save asks for a name.
  window_.SetSaveOffered(old_name.isEmpty() || SaveOfferedAfterOpening(Std(old_name)));
  window_.WidenStatusText();
  window_.set_status_text(0, old_name.isEmpty() ? QString("Recovered card") : old_name);
  window_.ShowCardSize();
  FitIfLarger();
  window_.view()->viewport()->update();
  // Set after everything else, so the recovered card counts as unsaved and the save prompt guards
  // it; unlike OpenCard, no cardSettled is emitted.
  doc.set_modified_mark(kMarkChanged);
}

void FileCommands::ShowOpenedCard(const QString& name) {
  SidePanel* panel = window_.side_panel();
  panel->image_section->setVisible(window_.document().HasCard());
  window_.SetSaveOffered(SaveOfferedAfterOpening(Std(name)));
  AddRecentFile(name);
  window_.WidenStatusText();
  window_.set_status_text(0, name);
  window_.ShowCardSize();
  panel->start_section->hide();
}

void FileCommands::Open() {
  CardDocument& doc = window_.document();
  if (doc.HasCard() && !ConfirmSave()) return;
  // A set ask_open_name replaces the dialog; the dialog starts from the last opened name.
  const QString name = ask_open_name ? ask_open_name()
                                     : QFileDialog::getOpenFileName(&window_, "Open", open_name_,
                                                                    Qs(OpenFilterText()));
  if (name.isEmpty()) return;  // nothing opened: the card and its mark stay as they were
  OpenChosen(name);
}

void FileCommands::OpenDropped(const QString& name) {
  if (window_.document().HasCard() && !ConfirmSave()) return;
  OpenChosen(name);
}

void FileCommands::OpenChosen(const QString& name) {
  OpenCard(name);
  FitIfLarger();
  window_.view()->viewport()->update();
  // Marked unchanged last: if OpenCard throws, this line is never reached and the mark stays as it
  // was.
  window_.document().set_modified_mark(kMarkUnchanged);
}

void FileCommands::OpenRecent(int index) {
  // An index outside the list does nothing, as does an empty list.
  if (index < 0 || index >= int(recent_.items().size()) || recent_.IsEmpty()) return;
  const QString name = QString::fromStdString(recent_.items()[index]);
  // The placeholder is checked before the save prompt, so choosing it never asks anything.
  if (name == Qs(RecentCards::kPlaceholder)) return;
  CardDocument& doc = window_.document();
  if (doc.HasCard() && !ConfirmSave()) return;
  OpenCard(name);
  // The current-card marker moves only after OpenCard has succeeded.
  recent_.MarkCurrent(index);
  RebuildRecentMenu();
  doc.set_modified_mark(kMarkUnchanged);
  FitIfLarger();
}

void FileCommands::OpenFromCommandLine(const QStringList& arguments) {
  if (arguments.isEmpty()) return;
  // The arguments My and Card.vel open "My Card.vel". The open runs inside services.Run, with no
  // save prompt and no fitting to the window.
  window_.services().Run([&] { OpenCard(arguments.join(' ')); });
}

void FileCommands::AddRecentFile(const QString& name) {
  if (recent_.Add(Std(name))) RebuildRecentMenu();
}

void FileCommands::RebuildRecentMenu() {
  const auto& items = recent_.items();
  for (size_t i = 0; i < recent_items_.size(); ++i) {
    QAction* a = recent_items_[i];
    // Actions beyond the list's length are hidden and keep their old text; only the item at
    // current() gets the current-card icon.
    a->setVisible(i < items.size());
    if (i < items.size()) a->setText(QString::fromStdString(items[i]));
    a->setIcon(int(i) == recent_.current() ? VelmoraIcon(IconId::kCurrentCard) : QIcon());
  }
}

void FileCommands::WriteRecentList() const {
  WriteRecentCards(window_.paths().SettingsFile(kRecentFileName), recent_.items());
}

void FileCommands::Exit() {
  // The recent list is written even when the save prompt then keeps the window open.
  WriteRecentList();
  window_.close();
}

bool FileCommands::Save() {
  const QString name = CurrentFileName();
  if (name.isEmpty()) return SaveAs();
  const auto kind = SaveKindOf(Std(name));
  // SaveKindOf gives no kind for a name the program cannot write back; nothing is written, and
  // false makes ConfirmSave stop the command.
  if (!kind) {
    window_.services().ShowMessage(
        QString("Velmora cannot write \"%1\" again in its own format. Use Save As to choose a "
                "name and a format.")
            .arg(QFileInfo(name).fileName()));
    return false;
  }
  // Save never shows the JPEG or GIF dialogs: it always writes with quality 100 and automatic GIF
  // depth.
  SaveOptions options;
  options.jpeg_quality = 100;
  options.gif_depth = GifDepth::kAuto;
  WriteCard(window_.document(), Std(name), *kind, options);
  AfterWriting(name, *kind);
  return true;
}

QString FileCommands::AskSaveName() {
  if (ask_save_name) return ask_save_name(save_filter_index_);
  // The dialog starts at the saved name, or at the opened one when nothing was saved.
  QFileDialog dialog(&window_, "Save As", save_name_.isEmpty() ? open_name_ : save_name_);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // The final name (with its extension) is asked about once, below.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  const QStringList filters = Qs(SaveFilterText()).split(";;");
  dialog.setNameFilters(filters);
  dialog.selectNameFilter(filters.value(save_filter_index_ - 1));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  // A filter that is not found gives indexOf -1, which becomes 0 and is raised to 1.
  save_filter_index_ = std::max(1, int(filters.indexOf(dialog.selectedNameFilter())) + 1);
  return dialog.selectedFiles().first();
}

bool FileCommands::SaveAs(int filter_index) {
  // An out-of-range index, including the default 0, keeps the filter chosen last.
  if (filter_index >= 1 && filter_index <= int(SaveFilters().size())) {
    save_filter_index_ = filter_index;
  }
  const QString typed = AskSaveName();
  if (typed.isEmpty()) return false;
  // Clamped because the ask_save_name hook gets the index by reference and may leave any value: 0
  // becomes 1.
  save_filter_index_ = std::clamp(save_filter_index_, 1, int(SaveFilters().size()));
  const SaveFilter& filter = SaveFilters()[save_filter_index_ - 1];
  const std::string native = NameWithExtension(Std(typed), filter.extension);
  const QString target = QFile::decodeName(QByteArray::fromStdString(native));
  std::error_code ec;
  // The error_code form returns false instead of throwing when the check fails, so the write then
  // goes ahead without asking. Any answer but Yes writes nothing.
  if (std::filesystem::exists(native, ec) &&
      window_.services().Ask(QString("%1 already exists.\nDo you want to replace it?")
                                 .arg(QFileInfo(target).fileName()),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
                             QMessageBox::No) != QMessageBox::Yes) {
    return false;
  }
  CardDocument& doc = window_.document();
  SaveOptions options;
  // Format settings are asked after the overwrite question, and cancelling either dialog writes
  // nothing. Other kinds write with default SaveOptions.
  if (filter.kind == CardFileKind::kJpeg) {
    window_.view()->viewport()->update();
    if (compress_->exec() != QDialog::Accepted) return false;  // nothing written
    options.jpeg_quality = compress_->quality();
  } else if (filter.kind == CardFileKind::kGif) {
    // The GIF dialog is shown the colour count of the composed card before it asks.
    gif_type_->ShowColourCount(doc.ComposePicture());
    if (gif_type_->exec() != QDialog::Accepted) return false;
    options.gif_depth = gif_type_->depth();
  }
  WriteCard(doc, native, filter.kind, options);
  if (filter.kind == CardFileKind::kProject) AddRecentFile(target);
  AfterWriting(target, filter.kind);
  window_.view()->viewport()->update();
  return true;
}

void FileCommands::AfterWriting(const QString& written, CardFileKind kind) {
  const bool project = kind == CardFileKind::kProject;
  // A flat picture written from a project card is an export: Save keeps writing the project.
  const bool becomes_current = project || !IsProjectName(Std(CurrentFileName()));
  if (becomes_current && written != CurrentFileName()) {
    // open_name_ is cleared so CurrentFileName returns the written name.
    open_name_.clear();
    save_name_ = written;
  }
  if (becomes_current) window_.set_status_text(0, written);
  window_.SetSaveOffered(true);
  // The card counts as saved only when Save's own file now holds all of it: a flattened picture
  // of a card with layers has lost them.
  if (becomes_current && (project || !HasBitmapLayers(window_.document()))) {
    window_.document().set_modified_mark(kMarkUnchanged);
    emit cardSettled();
  }
}

FileCommands& FileCommandsOf(MainWindow& window) {
  // The lookup result is dereferenced unchecked, so InstallFileCommands must already have run on
  // this window.
  return *window.findChild<FileCommands*>("FileCommands", Qt::FindDirectChildrenOnly);
}

FileCommands& InstallFileCommands(MainWindow& window) {
  auto* files = new FileCommands(window);
  window.Bind({"mnFileNew"}, [files] { files->NewProject(); });
  window.Bind({"mnFileOpen"}, [files] { files->Open(); });
  window.Bind({"Save1"}, [files] { files->Save(); });
  window.Bind({"N3"}, [files] { files->SaveAs(); });
  // Each export item presets its own Save As filter, in this order: BMP1 gets 2 and TIFF1 gets 6.
  const char* exports[] = {"BMP1", "JPEG1", "GIF1", "PNG1", "TIFF1"};
  for (int i = 0; i < 5; ++i) {
    window.Bind({exports[i]}, [files, i] { files->SaveAs(i + 2); });
  }
  window.Bind({"N5"}, [files] { files->Exit(); });
  // Opening the File menu offers Save for any card.
  QObject::connect(window.menu("mnFile"), &QMenu::aboutToShow, files,
                   [&window] { window.SetSaveOffered(window.document().HasCard()); });

  // Recent Cards: the designed item and four spare ones, shown as the list needs them.
  files->recent_items_.push_back(window.action("N15"));
  window.MarkAvailable("N15");
  // N15 plus kMaxItems - 1 new actions gives one action per list slot.
  for (int i = 1; i < int(RecentCards::kMaxItems); ++i) {
    auto* a = new QAction(&window);
    a->setObjectName(QString("RecentItem%1").arg(i));
    window.menu("N14")->addAction(a);
    files->recent_items_.push_back(a);
  }
  for (size_t i = 0; i < files->recent_items_.size(); ++i) {
    QObject::connect(files->recent_items_[i], &QAction::triggered, files, [&window, files, i] {
      window.services().Run([files, i] { files->OpenRecent(int(i)); });
    });
  }
  // Hides the actions that the start-up list does not fill.
  files->RebuildRecentMenu();

  // The Start panel: its links as the items they stand for, and the recent cards as they were
  // at start-up.
  SidePanel* panel = window.side_panel();
  panel->new_project_link->SetAction(window.action("mnFileNew"));
  panel->templates_link->SetAction(window.action("N123"));
  panel->open_other_link->SetAction(window.action("mnFileOpen"));
  for (size_t i = 0; i < panel->recent_links.size(); ++i) {
    LinkLabel* link = panel->recent_links[i];
    link->setText(QString::fromStdString(files->recent_.LinkCaption(i)));
    // A link opens the item now at its position, whatever name it still shows.
    QObject::connect(link, &LinkLabel::clicked, files, [&window, files, link, i] {
      // A link still showing the placeholder does nothing.
      if (link->text() == Qs(RecentCards::kPlaceholder)) return;
      window.services().Run([files, i] { files->OpenRecent(int(i)); });
    });
  }
  return *files;
}

}  // namespace velmora
