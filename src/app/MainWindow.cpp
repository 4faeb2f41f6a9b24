/*
 * Builds the application shell around the card document. Menus, actions and tool bar come from the
 * action table, and each item is enabled only when a module has bound it and its condition holds.
 * The constructor creates the widgets and actions, watches the clipboard and the focus, restores
 * the stored placement and then lets the command modules bind their items. A single-shot timer
 * then runs the start-up loaders. Closing asks about saving, then runs the settings writers and
 * placement writer, then clears the card.
 */
#include "app/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include "app/CommandModules.h"
#include "app/KeepOnScreen.h"
#include "app/SettingsFiles.h"
#include "app/SidePanel.h"
#include "graphics/Error.h"
#include "widgets/CollapsibleSection.h"
#include "widgets/Icons.h"
#include "widgets/LayerView.h"

namespace velmora {
namespace {

// Uses the view's explicit length, so the text needs no terminating zero.
QString Qs(std::string_view s) { return QString::fromUtf8(s.data(), int(s.size())); }

// The tool bar strip: a click on its empty part counts as a change of the card.
class ToolStrip : public QToolBar {
 public:
  ToolStrip(std::function<void()> on_empty_click, QWidget* parent)
      : QToolBar(parent), on_empty_click_(std::move(on_empty_click)) {}

 protected:
  // The base handler runs first; presses taken by a tool button stay with that button, so this
  // callback sees presses on the strip's own area.
  void mousePressEvent(QMouseEvent* event) override {
    QToolBar::mousePressEvent(event);
    if (on_empty_click_) on_empty_click_();
  }

 private:
  std::function<void()> on_empty_click_;
};

constexpr int kStartupDelayMs = 100;

}  // namespace

MainWindow::MainWindow(const AppPaths& paths, QWidget* parent)
    : QMainWindow(parent), paths_(paths), services_(std::make_unique<WindowServices>(this)) {
  setObjectName("MainForm");
  setWindowTitle("Velmora");
  setWindowIcon(VelmoraAppIcon());

  view_ = new LayerView(doc_, this);
  panel_ = new SidePanel(this);
  auto* central = new QWidget(this);
  auto* layout = new QHBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(view_, 1);
  layout->addWidget(panel_);
  setCentralWidget(central);

  CreateActions();
  CreateMenus();
  CreateToolBar();
  CreateStatusBar();
  // The window observes the card for enabling, the card's size and the panel sections; the
  // destructor removes it first.
  doc_.AddObserver(this);

  QClipboard* clipboard = QApplication::clipboard();
  // clipboard_picture_ caches whether the clipboard holds an image, for CurrentEnableState, and is
  // refreshed whenever the clipboard changes.
  const auto read_clipboard = [this, clipboard] {
    const QMimeData* mime = clipboard->mimeData();
    clipboard_picture_ = mime && mime->hasImage();
    UpdateMenus();
  };
  connect(clipboard, &QClipboard::dataChanged, this, read_clipboard);
  // A first read here makes Paste-like items correct before the clipboard changes at all.
  read_clipboard();
  connect(qApp, &QGuiApplication::focusWindowChanged, this, &MainWindow::OnFocusWindowChanged);

  ApplyPlacement();
  // The modules come after CreateActions and CreateMenus, because Bind looks every name up in
  // actions_ and throws Error when one is missing.
  InstallCommandModules(*this);
  UpdateMenus();

  startup_timer_ = new QTimer(this);
  startup_timer_->setObjectName("Timer1");
  startup_timer_->setSingleShot(true);
  connect(startup_timer_, &QTimer::timeout, this, &MainWindow::RunStartupLoaders);
  // The loaders run only once the event loop delivers the timeout, after the constructor has
  // finished and the window exists.
  startup_timer_->start(kStartupDelayMs);
}

MainWindow::~MainWindow() {
  // Every observer is detached before any of them, or the card, is destroyed.
  doc_.RemoveObserver(this);
  for (const auto& o : observers_) doc_.RemoveObserver(o.get());
  // The widgets and dialogs that watch the card go before the card does (Qt would delete them
  // only after the window's members).
  qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

// An unknown name gives null, which Bind turns into an Error.
QAction* MainWindow::action(const QString& name) const {
  const auto it = actions_.find(name);
  return it == actions_.end() ? nullptr : it->second;
}

QMenu* MainWindow::menu(const QString& name) const {
  const auto it = menus_.find(name);
  return it == menus_.end() ? nullptr : it->second;
}

// --- status bar --------------------------------------------------------------------------------

QString MainWindow::status_text(int panel) const { return status_[panel]->text(); }

// panel must be 0 or 1, the two labels made in CreateStatusBar.
void MainWindow::set_status_text(int panel, const QString& text) { status_[panel]->setText(text); }

void MainWindow::WidenStatusText() {
  // Example: a status bar 1000 pixels wide gives panel 0 a width of 600; one 420 wide gives 50,
  // the minimum.
  status_[0]->setFixedWidth(std::max(50, statusBar()->contentsRect().width() - 400));
}

void MainWindow::ShowCardSize() {
  // While a size is held, the card's size is not written at all, so it is not queued for later
  // either.
  if (status_size_held_) return;
  const Bitmap32& b = doc_.base_image();
  status_[1]->setText(QString("%1x%2").arg(b.width()).arg(b.height()));
}

void MainWindow::HoldStatusSize(const QString& text) {
  status_size_held_ = true;
  status_[1]->setText(text);
}

void MainWindow::ReleaseCardSize() { status_size_held_ = false; }

// --- command modules ---------------------------------------------------------------------------

void MainWindow::Bind(std::initializer_list<const char*> names,
                      const std::function<void()>& command) {
  // Each name is connected before the next is looked up, so a missing name throws after the
  // earlier names are already bound.
  for (const char* name : names) {
    QAction* a = action(name);
    if (!a) throw Error(std::string("no menu item named ") + name);
    // The command is copied into the slot, and the window is the context object, so the connection
    // ends with the window.
    connect(a, &QAction::triggered, this, [this, command] { services_->Run(command); });
    MarkAvailable(name);
  }
}

void MainWindow::MarkAvailable(const QString& name) {
  // Marking a name twice is harmless, since available_ is a set.
  available_.insert(name);
  UpdateMenus();
}

void MainWindow::AdoptObserver(std::unique_ptr<DocumentObserver> observer) {
  // The observer is registered before its pointer moves into observers_; moving the unique_ptr
  // leaves the object where it is.
  doc_.AddObserver(observer.get());
  observers_.push_back(std::move(observer));
}

void MainWindow::SetSaveOffered(bool offered) {
  save_offered_ = offered;
  UpdateMenus();
}

void MainWindow::AddStartupLoader(std::function<void()> loader) {
  startup_loaders_.push_back(std::move(loader));
}

void MainWindow::RunStartupLoaders() {
  // Each loader goes through its own services_->Run call, in the order it was added.
  for (const auto& loader : startup_loaders_) services_->Run(loader);
}

void MainWindow::AddSettingsWriter(std::function<void()> writer) {
  settings_writers_.push_back(std::move(writer));
}

void MainWindow::WriteSettings() {
  QStringList failures;
  // Only Error is caught and collected; any other exception leaves WriteSettings.
  const auto attempt = [&failures](const std::function<void()>& write) {
    try {
      write();
    } catch (const Error& e) {
      failures << QString::fromStdString(e.what());
    }
  };
  for (const auto& writer : settings_writers_) attempt(writer);
  // The placement writer always runs last, after every module's writer.
  attempt([this] { WritePlacement(); });
  if (!failures.isEmpty()) {
    // All failures appear in one message, one per line, after the heading sentence.
    services_->ShowError("Velmora could not keep its settings for the next start:\n" +
                         failures.join('\n'));
  }
}

// --- enabling ----------------------------------------------------------------------------------

EnableState MainWindow::CurrentEnableState() const {
  EnableState s;
  const Layer* selected = doc_.selected_layer();
  s.card = doc_.HasCard();
  s.layer_selected = selected != nullptr;
  s.bitmap_selected = selected && selected->is_bitmap();
  s.undo_step = doc_.CanUndo();
  s.redo_step = doc_.CanRedo();
  s.clipboard_picture = clipboard_picture_;
  s.save_offered = save_offered_;
  return s;
}

void MainWindow::UpdateMenus() {
  const EnableState state = CurrentEnableState();
  for (const auto& [a, condition] : conditions_) {
    // A submenu's entry has no command of its own; its items are checked one by one.
    const bool built = a->menu() || available_.count(a->objectName());
    a->setEnabled(built && Holds(condition, state));
  }
}

// --- building the shell ------------------------------------------------------------------------

void MainWindow::CreateActions() {
  // Each action is owned by the window, found later by its object name, and paired with its
  // condition in table order.
  for (const ActionSpec& spec : MainActions()) {
    auto* a = new QAction(Qs(spec.text), this);
    a->setObjectName(Qs(spec.name));
    if (!spec.shortcut.empty()) a->setShortcut(QKeySequence(Qs(spec.shortcut)));
    if (spec.icon) a->setIcon(VelmoraIcon(*spec.icon));
    if (!spec.hint.empty()) a->setToolTip(Qs(spec.hint));
    actions_[a->objectName()] = a;
    conditions_.emplace_back(a, spec.enabled_when);
  }
  action("N103")->setCheckable(true);
  QFont bold = action("N123")->font();
  bold.setBold(true);
  action("N123")->setFont(bold);  // the default item of the File menu
}

void MainWindow::CreateMenus() {
  // Submenus first, so a menu can hold them when it is built.
  const auto specs = MainMenus();
  // The first pass only creates and names every menu, so the second pass can attach any submenu
  // whatever its place in the table.
  for (const MenuSpec& spec : specs) {
    auto* m = new QMenu(Qs(spec.title), this);
    m->setObjectName(Qs(spec.name));
    menus_[Qs(spec.name)] = m;
    // Every menu shows its items as they are now, whatever changed since the last refresh.
    connect(m, &QMenu::aboutToShow, this, &MainWindow::UpdateMenus);
  }
  std::set<QString> submenus;
  for (const MenuSpec& spec : specs) {
    QMenu* m = menus_[Qs(spec.name)];
    for (std::string_view entry : spec.entries) {
      // Entry syntax: "-" is a separator, a leading '>' names a submenu, and anything else names
      // an action.
      if (entry == "-") {
        m->addSeparator();
      } else if (entry.front() == '>') {
        const QString sub = Qs(entry.substr(1));
        m->addMenu(menus_[sub]);
        submenus.insert(sub);
      } else {
        m->addAction(action(Qs(entry)));
      }
    }
  }
  // Submenus get a condition on their entry action; every other menu except LayerPopup goes on the
  // menu bar, and LayerPopup is shown only as the view's context menu.
  for (const MenuSpec& spec : specs) {
    const QString name = Qs(spec.name);
    if (submenus.count(name))
      conditions_.emplace_back(menus_[name]->menuAction(), spec.enabled_when);
    if (!submenus.count(name) && name != "LayerPopup") menuBar()->addMenu(menus_[name]);
  }
}

void MainWindow::CreateToolBar() {
  // A press on the strip sets the card's modified mark to kMarkChanged.
  tool_bar_ = new ToolStrip([this] { doc_.set_modified_mark(kMarkChanged); }, this);
  tool_bar_->setObjectName("ToolBar1");
  tool_bar_->setMovable(false);
  tool_bar_->setFloatable(false);
  tool_bar_->setIconSize(QSize(24, 24));
  tool_bar_->setFixedHeight(36);
  tool_bar_->setContextMenuPolicy(Qt::PreventContextMenu);
  for (std::string_view entry : ToolBarEntries()) {
    if (entry == "-") {
      tool_bar_->addSeparator();
      continue;
    }
    // An entry "A=B" places action A with a button named B; an entry without '=' names its button
    // "Tool" plus the action's name.
    const size_t eq = entry.find('=');
    QAction* a = action(Qs(entry.substr(0, eq)));
    tool_bar_->addAction(a);
    // widgetForAction returns the button that addAction has just created for the action.
    QWidget* button = tool_bar_->widgetForAction(a);
    button->setFixedSize(32, 30);
    button->setObjectName(eq == std::string_view::npos ? "Tool" + a->objectName()
                                                       : Qs(entry.substr(eq + 1)));
  }
  addToolBar(Qt::TopToolBarArea, tool_bar_);
}

void MainWindow::CreateStatusBar() {
  QStatusBar* bar = statusBar();
  // The bar is at least 17 pixels high, or 6 more than the font's line height when that is larger.
  bar->setFixedHeight(std::max(17, fontMetrics().height() + 6));
  bar->setSizeGripEnabled(false);
  status_[0] = new QLabel("Please use mouse wheel in order to scale an image", bar);
  status_[1] = new QLabel(bar);
  status_[0]->setFixedWidth(350);
  status_[1]->setFixedWidth(200);
  status_[0]->setObjectName("StatusPanel0");
  status_[1]->setObjectName("StatusPanel1");
  bar->addWidget(status_[0]);
  bar->addWidget(status_[1]);
}

// --- placement ---------------------------------------------------------------------------------

void MainWindow::ApplyPlacement() {
  const WindowPlacement p = ReadWindowPlacement(paths_.SettingsFile(kFormFileName));
  // For a left-side panel it is moved to index 0; WritePlacement later reads the side back from
  // that index.
  if (p.side == PanelSide::kLeft) {
    auto* layout = static_cast<QBoxLayout*>(centralWidget()->layout());
    layout->removeWidget(panel_);
    layout->insertWidget(0, panel_);
  }
  // The designed size applies first; only a stored normal, uncentred placement replaces it.
  resize(kDesignedClientWidth, kDesignedClientHeight);
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!p.centred && p.state == WindowState::kNormal) {
    // The screen the window opens on: the one under the stored middle, else the primary one.
    const QRect stored(p.left, p.top, p.width, p.height);
    // The middle of the stored rectangle picks the screen; with no screen there, the primary
    // screen is used.
    if (QScreen* under = QGuiApplication::screenAt(stored.center())) screen = under;
    const QRect kept = screen ? KeepOnScreen(stored, screen->availableGeometry()) : stored;
    move(kept.topLeft());
    resize(kept.size());
  } else if (screen) {
    const QRect avail = screen->availableGeometry();
    // A centred window is centred using the designed size, on the available area of the primary
    // screen.
    move(avail.center() - QPoint(kDesignedClientWidth / 2, kDesignedClientHeight / 2));
  }
  // The state is applied after the geometry, so restoring a maximised or minimised window returns
  // it to that geometry.
  if (p.state == WindowState::kMaximised) {
    setWindowState(Qt::WindowMaximized);
  } else if (p.state == WindowState::kMinimised) {
    setWindowState(Qt::WindowMinimized);
  }
}

void MainWindow::WritePlacement() {
  WindowPlacement p;
  p.state = isMaximized()   ? WindowState::kMaximised
            : isMinimized() ? WindowState::kMinimised
                            : WindowState::kNormal;
  const bool normal = p.state == WindowState::kNormal;
  // For a maximised or minimised window, normalGeometry holds the bounds it would return to; a
  // normal window stores its current position and size instead.
  const QRect bounds = normalGeometry();
  p.left = normal ? pos().x() : bounds.x();
  p.top = normal ? pos().y() : bounds.y();
  p.width = normal ? width() : bounds.width();
  p.height = normal ? height() : bounds.height();
  auto* layout = static_cast<QBoxLayout*>(centralWidget()->layout());
  p.side = layout->indexOf(panel_) == 0 ? PanelSide::kLeft : PanelSide::kRight;
  // Centred is always written as false, so the next start uses the stored coordinates.
  p.centred = false;
  WriteWindowPlacement(paths_.SettingsFile(kFormFileName), p);
}

// --- the card's changes ------------------------------------------------------------------------

void MainWindow::OnDocumentChanged() {
  UpdateMenus();
  ShowCardSize();
  // The card section shows only when a card is open and the side panel has card pages.
  panel_->card_section->setVisible(doc_.HasCard() && panel_->HasCardPages());
}

void MainWindow::OnSelectionChanged(SelectionPanel panel) {
  // At most one of the two sections is visible, and any other SelectionPanel value hides both.
  panel_->layer_section->setVisible(panel == SelectionPanel::kLayerProperties);
  panel_->crop_section->setVisible(panel == SelectionPanel::kCropCanvas);
}

void MainWindow::OnFocusWindowChanged(QWindow* focus) {
  // The previous window is read before last_focus_ is overwritten; being a QPointer, it is null if
  // that window has since been deleted.
  const QWindow* previous = last_focus_.data();
  last_focus_ = focus;
  // Only focus moving to this window's own native window counts, and losing the focus (null) emits
  // nothing.
  if (!focus || focus != windowHandle()) return;
  // Back from one of the window's own pop-ups (a list's drop-down, a menu): not an activation
  // from another window.
  if (previous && (previous->flags() & Qt::WindowType_Mask) == Qt::Popup) return;
  emit activatedAgain();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // A save prompt that fails (its Save could not write) keeps the window open.
  bool go_on = !doc_.HasCard();
  // go_on becomes true only when ConfirmSave returns true; if the save prompt fails inside Run,
  // go_on stays false and the close is refused.
  if (!go_on) services_->Run([&] { go_on = services_->ConfirmSave(); });
  if (!go_on) {
    event->ignore();
    return;
  }
  // The settings are written while the window still has its placement and the card is still
  // intact; after that the card is reset and its base image emptied.
  WriteSettings();
  doc_.ResetDocument();
  doc_.MutableBaseImage().SetSize(0, 0);
  event->accept();
}

}  // namespace velmora
