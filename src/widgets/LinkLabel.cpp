/*
 * A link-styled label. The constructor fixes blue text for the active and inactive palette and
 * grey for the disabled one, and every later enabled change re-runs ShowEnabledState for the
 * underline and cursor. So SetAction only has to mirror the action's enabled state onto the label.
 */
#include "widgets/LinkLabel.h"

#include <QAction>
#include <QEvent>
#include <QMouseEvent>

namespace velmora {

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  QPalette p = palette();
  p.setColor(QPalette::Active, QPalette::WindowText, QColor(0, 84, 227));
  p.setColor(QPalette::Inactive, QPalette::WindowText, QColor(0, 84, 227));
  p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
  setPalette(p);
  setFocusPolicy(Qt::NoFocus);
  // changeEvent only reacts to later enabled changes, so the starting look is applied once here.
  ShowEnabledState();
}

void LinkLabel::SetAction(QAction* action) {
  connect(this, &LinkLabel::clicked, action, &QAction::trigger);
  // Run once now and again on each change of the action, so the label is enabled or disabled to
  // match from the start.
  const auto follow = [this, action] { setEnabled(action->isEnabled()); };
  connect(action, &QAction::changed, this, follow);
  follow();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  // Only a left-button release inside the label counts, so pressing and then dragging out of the
  // label gives no click.
  if (isEnabled() && event->button() == Qt::LeftButton &&
      rect().contains(event->position().toPoint())) {
    emit clicked();
  }
}

void LinkLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) ShowEnabledState();
}

void LinkLabel::ShowEnabledState() {
  QFont f = font();
  f.setUnderline(isEnabled());
  setFont(f);
  setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

}  // namespace velmora
