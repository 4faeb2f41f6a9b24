#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "app/ActionTable.h"
#include "files/AppPaths.h"
#include "app/WindowServices.h"
#include "document/CardDocument.h"
#include "graphics/Random.h"

class QAction;
class QLabel;
class QMenu;
class QTimer;
class QToolBar;

namespace velmora {

class LayerView;
class SidePanel;

// The program's one main window: the shell of menus, tool bar, card view, side panel and status
// bar around the card document. It owns the card and the services, builds its menus from the
// action table and enables every item by the item's condition. The commands live in command
// modules (app/*Commands.cpp), which bind their items through Bind() and reach the card, the
// view, the side panel and the services from here.
class MainWindow : public QMainWindow, public DocumentObserver {
  Q_OBJECT

 public:
  // Reads the settings files from `paths` (the placement here, the others in the modules).
  explicit MainWindow(const AppPaths& paths, QWidget* parent = nullptr);
  ~MainWindow() override;

  CardDocument& document() noexcept { return doc_; }
  LayerView* view() const noexcept { return view_; }
  SidePanel* side_panel() const noexcept { return panel_; }
  WindowServices& services() noexcept { return *services_; }
  const AppPaths& paths() const noexcept { return paths_; }
  // The program's one random generator (effects draw from it).
  Random& random() noexcept { return random_; }
  // The menu item or tool action with this form name (null when there is none).
  QAction* action(const QString& name) const;
  QMenu* menu(const QString& name) const;

  // --- status bar ------------------------------------------------------------------------------
  QString status_text(int panel) const;
  void set_status_text(int panel, const QString& text);
  // Panel 0 as wide as the status bar leaves it beside panel 1 (for long file names).
  void WidenStatusText();
  // Panel 1 := the card's size ("800x600"), unless it is held.
  void ShowCardSize();
  // Holds panel 1 on `text` (a frame's size while one of its handles moves): the card's size
  // does not replace it until ReleaseCardSize().
  void HoldStatusSize(const QString& text);
  void ReleaseCardSize();

  // --- for the command modules -----------------------------------------------------------------
  // Connects the items with these form names to `command`, run inside the error boundary, and
  // marks them available.
  void Bind(std::initializer_list<const char*> names, const std::function<void()>& command);
  // Items never marked available stay disabled whatever their condition says.
  void MarkAvailable(const QString& name);
  // Keeps `observer` (of a module's own) told about the card for as long as the window lives.
  void AdoptObserver(std::unique_ptr<DocumentObserver> observer);
  // Whether Save is offered (the file commands' part of the enabling state).
  bool save_offered() const noexcept { return save_offered_; }
  void SetSaveOffered(bool offered);
  // Loaders run once by the start-up timer, 100 ms after the window was made, in the order
  // given (the side panel's thumbnail grids).
  void AddStartupLoader(std::function<void()> loader);
  // Settings writers run when the window closes (and by WriteSettings); their failures are
  // reported together in one message, and closing goes on.
  void AddSettingsWriter(std::function<void()> writer);
  void WriteSettings();
  // The state the item conditions read, as it is now.
  EnableState CurrentEnableState() const;
  // Sets every item's enabled state from its condition.
  void UpdateMenus();

 signals:
  // The window became active again after another window had the focus (a dialog closed, the
  // user came back from another program); not after one of its own pop-ups closed.
  void activatedAgain();

 protected:
  void closeEvent(QCloseEvent* event) override;

  // DocumentObserver
  void OnDocumentChanged() override;
  void OnSelectionChanged(SelectionPanel panel) override;

 private:
  void CreateActions();
  void CreateMenus();
  void CreateToolBar();
  void CreateStatusBar();
  void ApplyPlacement();
  void WritePlacement();
  void RunStartupLoaders();
  void OnFocusWindowChanged(QWindow* focus);

  CardDocument doc_;
  Random random_;
  AppPaths paths_;
  std::unique_ptr<WindowServices> services_;
  LayerView* view_ = nullptr;
  SidePanel* panel_ = nullptr;
  QToolBar* tool_bar_ = nullptr;
  QLabel* status_[2] = {nullptr, nullptr};
  bool status_size_held_ = false;
  std::map<QString, QAction*> actions_;
  std::map<QString, QMenu*> menus_;
  // Each item or submenu entry with its condition.
  std::vector<std::pair<QAction*, When>> conditions_;
  std::set<QString> available_;
  bool save_offered_ = false;
  bool clipboard_picture_ = false;
  std::vector<std::unique_ptr<DocumentObserver>> observers_;
  std::vector<std::function<void()>> startup_loaders_;
  std::vector<std::function<void()>> settings_writers_;
  QTimer* startup_timer_ = nullptr;  // Timer1
  // The window that had the focus last; it may be gone by the time the focus moves on (a
  // file dialog is deleted once it closes).
  QPointer<QWindow> last_focus_;
};

}  // namespace velmora
