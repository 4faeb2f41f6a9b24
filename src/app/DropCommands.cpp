#include "app/DropCommands.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <algorithm>

#include "app/FileCommands.h"
#include "app/LayerCommands.h"
#include "app/MainWindow.h"
#include "app/SidePanel.h"
#include "files/CardFiles.h"
#include "imageio/PictureFormat.h"
#include "widgets/CollapsibleSection.h"
#include "widgets/LayerView.h"

namespace velmora {
namespace {

enum class DropAction { kRefuse, kAddLayers, kOpen };

struct DropPlan {
  DropAction action = DropAction::kRefuse;
  QStringList files;
};

bool IsPictureName(const QString& name) {
  const PictureFormatInfo* format = FindFormatByFileName(name.toStdString());
  return format != nullptr && format->decode != nullptr;
}

// The dropped local files, or nothing when anything else is among the data.
QStringList LocalFiles(const QMimeData* mime) {
  QStringList files;
  if (!mime || !mime->hasUrls()) return files;
  for (const QUrl& url : mime->urls()) {
    if (!url.isLocalFile() || !QFileInfo(url.toLocalFile()).isFile()) return {};
    files << url.toLocalFile();
  }
  return files;
}

bool Within(const QWidget* widget, const QWidget* place) {
  return widget && place && place->isVisible() && (widget == place || place->isAncestorOf(widget));
}

DropPlan PlanDrop(MainWindow& window, const QDropEvent& event) {
  DropPlan plan;
  if (!(event.possibleActions() & Qt::CopyAction)) return plan;
  plan.files = LocalFiles(event.mimeData());
  if (plan.files.isEmpty()) return plan;
  const QWidget* under = window.childAt(event.position().toPoint());
  const bool card_open = window.document().HasCard();
  const bool one_card_file =
      plan.files.size() == 1 &&
      (IsProjectName(plan.files[0].toStdString()) || IsPictureName(plan.files[0]));
  if (!card_open || Within(under, window.side_panel()->start_section)) {
    if (one_card_file) plan.action = DropAction::kOpen;
  } else if (Within(under, window.view())) {
    if (std::all_of(plan.files.begin(), plan.files.end(), IsPictureName)) {
      plan.action = DropAction::kAddLayers;
    } else if (one_card_file) {
      plan.action = DropAction::kOpen;  // a project: it cannot be a layer
    }
  }
  return plan;
}

class DropTarget : public QObject {
 public:
  explicit DropTarget(MainWindow& window) : QObject(&window), window_(window) {
    setObjectName("DropTarget");
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &window_) return false;
    switch (event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove:
        Answer(static_cast<QDropEvent*>(event));
        return true;
      case QEvent::Drop:
        Drop(static_cast<QDropEvent*>(event));
        return true;
      default:
        return false;
    }
  }

 private:
  // Accepted as a copy where the files can be dropped; refused elsewhere.
  bool Answer(QDropEvent* event) {
    if (PlanDrop(window_, *event).action == DropAction::kRefuse) {
      event->ignore();
      return false;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return true;
  }

  void Drop(QDropEvent* event) {
    const DropPlan plan = PlanDrop(window_, *event);
    if (!Answer(event)) return;
    // The work (and its save prompt or messages) comes after the drop has ended, so the file
    // manager is not held waiting for it.
    QTimer::singleShot(0, this, [this, plan] { Carry(plan); });
  }

  void Carry(const DropPlan& plan) {
    WindowServices& services = window_.services();
    if (plan.action == DropAction::kOpen) {
      services.Run([&] { FileCommandsOf(window_).OpenDropped(plan.files[0]); });
      return;
    }
    // One layer a picture; a picture that cannot be read does not keep the others out.
    for (const QString& file : plan.files) services.Run([&] { AddPhotoFile(window_, file); });
  }

  MainWindow& window_;
};

}  // namespace

void InstallDropCommands(MainWindow& window) {
  window.setAcceptDrops(true);
  window.installEventFilter(new DropTarget(window));
}

}  // namespace velmora
