#include "widgets/ColorButton.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace velmora {
namespace {

constexpr Color32 kOpaque = 0xFF000000u;
constexpr QSize kSwatchSize(28, 14);

}  // namespace

ColorButton::ColorButton(Color32 color, QWidget* parent)
    : QPushButton(parent), color_(color | kOpaque) {
  setIconSize(kSwatchSize);
  setAutoDefault(false);
  ask_color = [this](Color32 current) -> std::optional<Color32> {
    const QColor c = QColorDialog::getColor(QColor::fromRgb(current), this);
    if (!c.isValid()) return std::nullopt;
    return Color32(kOpaque | c.rgb());
  };
  connect(this, &QPushButton::clicked, this, &ColorButton::Choose);
  ShowSwatch();
}

void ColorButton::set_color(Color32 color) {
  color |= kOpaque;
  if (color == color_) return;
  color_ = color;
  ShowSwatch();
  emit colorChanged(color_);
}

void ColorButton::Choose() {
  const std::optional<Color32> answer = ask_color ? ask_color(color_) : std::nullopt;
  if (answer) set_color(*answer);
  emit choiceFinished(answer.has_value());
}

void ColorButton::ShowSwatch() {
  QPixmap swatch(kSwatchSize);
  swatch.fill(QColor::fromRgb(color_));
  // A black line outside a white one: one of them always differs from the colour and from the
  // button face, so the swatch is never lost on white, black or the button's own grey.
  QPainter p(&swatch);
  p.setPen(Qt::black);
  p.drawRect(0, 0, kSwatchSize.width() - 1, kSwatchSize.height() - 1);
  p.setPen(Qt::white);
  p.drawRect(1, 1, kSwatchSize.width() - 3, kSwatchSize.height() - 3);
  p.end();
  // A disabled button still shows its colour, as a colour panel beside a disabled button would.
  QIcon icon(swatch);
  icon.addPixmap(swatch, QIcon::Disabled);
  setIcon(icon);
}

}  // namespace velmora
