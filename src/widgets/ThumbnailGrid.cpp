/*
 * A folder's matching files, sorted by NameLess, each become a cell. SetFolder hands their paths
 * to ThumbnailLoads, and the loader threads post ThumbnailEvents back. customEvent drops events
 * from stale batches, and Finish stores each image and counts pending_ down to the loaded signal.
 * UpdateScrollBars recomputes layout_, and CellOrigin, CellRect, CellAt and CellAfterKey all read
 * it, so it must rerun after any size, flow or style change. chosen_ is shared by mouse, keyboard,
 * painting and scrolling.
 */
#include "widgets/ThumbnailGrid.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "imageio/PictureFormat.h"
#include "imageio/PictureIO.h"

namespace velmora {

namespace {

// Titles shorter than this still get room to be read under a small picture.
constexpr int kMinCellWidth = 64;
// Pixels between the frame's lower edge and the title. The cell height in ComputeLayout and the
// title position in DrawCell both include it.
constexpr int kTitleGap = 2;

bool IsAsciiDigit(QChar c) noexcept { return c >= u'0' && c <= u'9'; }

// Names in the order people expect: letter case ignored, and a run of digits compared by its
// value, so "Frame 2" comes before "Frame 10". Names that are otherwise equal ("a.png", "A.png",
// "a01.png" and "a1.png") go by their exact text, so the order never depends on the listing.
bool NameLess(const QString& a, const QString& b) {
  // Separate indices are kept because digit runs of different lengths are consumed as one unit on
  // each side.
  qsizetype i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsAsciiDigit(a[i]) && IsAsciiDigit(b[j])) {
      while (i < a.size() && a[i] == u'0') ++i;
      while (j < b.size() && b[j] == u'0') ++j;
      // Leading zeros are already skipped, so "007" and "7" have the same value. Their remaining
      // difference is settled only by the exact-text tie-break at the end.
      qsizetype ei = i, ej = j;
      while (ei < a.size() && IsAsciiDigit(a[ei])) ++ei;
      while (ej < b.size() && IsAsciiDigit(b[ej])) ++ej;
      // With leading zeros gone, the longer run has the larger value: "9" before "12".
      if (ei - i != ej - j) return ei - i < ej - j;  // more significant digits, larger value
      // Runs of equal length compare by text exactly as by value, e.g. "25" before "31".
      const int c = QStringView(a).mid(i, ei - i).compare(QStringView(b).mid(j, ej - j));
      if (c != 0) return c < 0;
      i = ei;
      j = ej;
      continue;
    }
    // Case-folded, so "b" and "B" are equal here and "b1" against "B2" is decided by the digits.
    const char32_t x = a[i].toCaseFolded().unicode(), y = b[j].toCaseFolded().unicode();
    if (x != y) return x < y;
    ++i;
    ++j;
  }
  // When one name runs out first, the shorter one sorts first: "Frame" before "Frame 2".
  if ((i < a.size()) != (j < b.size())) return j < b.size();
  // Names that are equal under folding and digit values fall back to plain text order, so the sort
  // is total.
  return a < b;
}

std::vector<QRegularExpression> MaskPatterns(const QString& masks) {
  std::vector<QRegularExpression> patterns;
  // Masks like "*.png; *.jpg;" give two patterns: empty and blank entries are dropped, and spaces
  // are trimmed.
  for (const QString& mask : masks.split(u';', Qt::SkipEmptyParts)) {
    const QString trimmed = mask.trimmed();
    if (trimmed.isEmpty()) continue;
    // Case-insensitive, so "*.png" matches "PHOTO.PNG".
    patterns.emplace_back(QRegularExpression::wildcardToRegularExpression(trimmed),
                          QRegularExpression::CaseInsensitiveOption);
  }
  return patterns;
}

QStringList ListFolder(const QString& folder, const QString& masks) {
  const std::vector<QRegularExpression> patterns =
      MaskPatterns(masks.isEmpty() ? ThumbnailGrid::AllPictureMasks() : masks);
  QStringList names;
  // QDir::Files leaves out directories; NoSort because NameLess sorts afterwards.
  for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::NoSort)) {
    if (std::any_of(patterns.begin(), patterns.end(),
                    [&](const QRegularExpression& p) { return p.match(name).hasMatch(); })) {
      names.push_back(name);
    }
  }
  std::sort(names.begin(), names.end(), NameLess);
  return names;
}

// A sheet with a red cross: the file is there but shows no picture.
void DrawUnreadable(QPainter& painter, const QRect& box) {
  // The sheet is three fifths of the box's shorter side, at least 8: a 65-pixel box gives 39.
  const int side = std::max(8, std::min(box.width(), box.height()) * 3 / 5);
  const QRect sheet(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
  painter.fillRect(sheet, QColor(236, 236, 236));
  painter.setPen(QPen(QColor(150, 150, 150), 1));
  painter.drawRect(sheet.adjusted(0, 0, -1, -1));
  // For side 39, the cross is inset 9 pixels and drawn 3 pixels wide (side / 12, at least 2).
  const int m = side / 4;
  painter.setPen(QPen(QColor(200, 40, 40), std::max(2, side / 12), Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(sheet.left() + m, sheet.top() + m, sheet.right() - m, sheet.bottom() - m);
  painter.drawLine(sheet.right() - m, sheet.top() + m, sheet.left() + m, sheet.bottom() - m);
}

// A pale square where the thumbnail will appear.
void DrawLoading(QPainter& painter, const QRect& box) {
  const int side = std::min(box.width(), box.height());
  const QRect square(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
  painter.fillRect(square, QColor(242, 242, 242));
}

}  // namespace

ThumbnailGrid::ThumbnailGrid(QWidget* parent)
    : QAbstractScrollArea(parent),
      loader_([](const std::string& path, int w, int h) { return LoadThumbnail(path, w, h); }),
      loads_(this) {
  setFocusPolicy(Qt::StrongFocus);
  // flow_ already defaults to vertical, but SetFlow also sets the scroll bar policies and computes
  // the first layout.
  SetFlow(Flow::kVertical);
}

ThumbnailGrid::~ThumbnailGrid() = default;

QString ThumbnailGrid::AllPictureMasks() {
  QStringList masks;
  for (const PictureFormatInfo& info : PictureFormats()) {
    // Formats without a decoder are left out; each extension becomes "*.ext", joined by ';' as
    // MaskPatterns expects.
    if (!info.decode) continue;
    for (std::string_view ext : info.extensions) {
      masks.push_back("*." + QString::fromLatin1(ext.data(), qsizetype(ext.size())));
    }
  }
  return masks.join(u';');
}

void ThumbnailGrid::SetThumbnailSize(int width, int height) {
  thumbnail_size_ = QSize(std::max(1, width), std::max(1, height));
  UpdateScrollBars();
  viewport()->update();
}

void ThumbnailGrid::SetFlow(Flow flow) {
  flow_ = flow;
  const bool across = flow == Flow::kHorizontal;
  setHorizontalScrollBarPolicy(across ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(across ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  UpdateScrollBars();
  viewport()->update();
}

void ThumbnailGrid::SetStyle(const Style& style) {
  style_ = style;
  style_.frame_width = std::max(0, style_.frame_width);
  style_.spacing = std::max(0, style_.spacing);
  UpdateScrollBars();
  viewport()->update();
}

void ThumbnailGrid::SetTitlesWithExtension(bool with) {
  titles_with_extension_ = with;
  for (Cell& cell : cells_) {
    const QFileInfo file(cell.path);
    // Titles are rebuilt from the stored paths, so the folder need not be listed again.
    cell.title = with ? file.fileName() : file.completeBaseName();
  }
  viewport()->update();
}

void ThumbnailGrid::SetLoader(ThumbnailLoader loader) { loader_ = std::move(loader); }

void ThumbnailGrid::SetFolder(const QString& folder, const QString& masks) {
  // Stale events from the old batch are told apart by batch number in customEvent, not by index,
  // which new cells reuse.
  loads_.Cancel();
  const bool had_choice = chosen_ >= 0;
  chosen_ = -1;
  folder_ = folder;
  cells_.clear();
  const QDir dir(folder);
  QStringList paths;
  for (const QString& name : ListFolder(folder, masks)) {
    Cell cell;
    cell.path = dir.filePath(name);
    cell.title = titles_with_extension_ ? name : QFileInfo(name).completeBaseName();
    paths.push_back(cell.path);
    cells_.push_back(std::move(cell));
  }
  // Finish decrements this once per cell; zero means loaded.
  pending_ = count();
  pixel_ratio_ = devicePixelRatioF();
  // Thumbnails are decoded in device pixels: a 65-pixel box at ratio 2 asks for 130 by 130, and
  // Finish tags the image with that ratio.
  const QSize box = (QSizeF(thumbnail_size_) * pixel_ratio_).toSize();
  const uint64_t batch = loads_.Start(paths, box, loader_);
  // With no cells no task ever reaches Finish, so loaded is posted to run after SetFolder returns.
  // The batch check drops it if another SetFolder came first.
  if (cells_.empty()) {
    QMetaObject::invokeMethod(
        this,
        [this, batch] {
          if (batch == loads_.current()) emit loaded();
        },
        Qt::QueuedConnection);
  }
  horizontalScrollBar()->setValue(0);
  verticalScrollBar()->setValue(0);
  UpdateScrollBars();
  viewport()->update();
  // Emitted only if there was a choice to clear.
  if (had_choice) emit chosenChanged(-1);
}

QString ThumbnailGrid::PathAt(int index) const {
  return index >= 0 && index < count() ? cells_[size_t(index)].path : QString();
}

QString ThumbnailGrid::TitleAt(int index) const {
  return index >= 0 && index < count() ? cells_[size_t(index)].title : QString();
}

ThumbnailGrid::CellState ThumbnailGrid::StateAt(int index) const {
  // An index outside the cells reports kUnreadable.
  return index >= 0 && index < count() ? cells_[size_t(index)].state : CellState::kUnreadable;
}

QImage ThumbnailGrid::ThumbnailAt(int index) const {
  return index >= 0 && index < count() ? cells_[size_t(index)].image : QImage();
}

QString ThumbnailGrid::ChosenPath() const { return PathAt(chosen_); }

void ThumbnailGrid::ChooseIndex(int index) {
  // Any out-of-range index, e.g. -5 or count(), becomes -1: no choice.
  if (index < 0 || index >= count()) index = -1;
  // Scrolls even when the index is already chosen, so choosing it again brings it back into view.
  if (index >= 0) ScrollIntoView(index);
  if (index == chosen_) return;
  const int old = chosen_;
  chosen_ = index;
  // Only the old and new cells are repainted; CellRect(-1) is empty.
  viewport()->update(CellRect(old));
  viewport()->update(CellRect(index));
  emit chosenChanged(index);
}

bool ThumbnailGrid::ChoosePath(const QString& path) {
  // Both sides are cleaned, so "dir//a.png" and "dir/./a.png" find the same cell.
  const QString wanted = QDir::cleanPath(path);
  for (int i = 0; i < count(); ++i) {
    if (QDir::cleanPath(cells_[size_t(i)].path) == wanted) {
      ChooseIndex(i);
      return true;
    }
  }
  return false;
}

ThumbnailGrid::Layout ThumbnailGrid::ComputeLayout() const {
  // One pixel beyond the frame on each side of the picture.
  const int inner = style_.frame_width + 1;
  Layout l;
  // Thumbnail 65 with frame 3 gives width 73 (at least kMinCellWidth) and height 73 + kTitleGap +
  // one font line.
  l.cell = QSize(std::max(thumbnail_size_.width() + 2 * inner, kMinCellWidth),
                 thumbnail_size_.height() + 2 * inner + kTitleGap + fontMetrics().height());
  const QSize view = viewport()->size();
  const int s = style_.spacing;
  // E.g. viewport 300 wide, spacing 4, cell 73: (300 - 4) / 77 = 3 columns.
  l.lines = flow_ == Flow::kVertical ? (view.width() - s) / (l.cell.width() + s)
                                     : (view.height() - s) / (l.cell.height() + s);
  // At least one line even if the view is narrower than a cell, since CellOrigin, CellAt and
  // UpdateScrollBars divide by it.
  l.lines = std::max(1, l.lines);
  return l;
}

QPoint ThumbnailGrid::CellOrigin(int index) const {
  // With 3 lines, index 7 is along 2, across 1: in vertical flow column 1, row 2, at x = 4 + 77 =
  // 81.
  const int along = index / layout_.lines, across = index % layout_.lines;
  const int col = flow_ == Flow::kVertical ? across : along;
  const int row = flow_ == Flow::kVertical ? along : across;
  const int s = style_.spacing;
  return {s + col * (layout_.cell.width() + s), s + row * (layout_.cell.height() + s)};
}

QRect ThumbnailGrid::CellRect(int index) const {
  if (index < 0 || index >= count()) return {};
  // Content coordinates minus the scroll offsets give viewport coordinates.
  const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
  return QRect(CellOrigin(index) - scroll, layout_.cell);
}

int ThumbnailGrid::CellAt(QPoint viewport_point) const {
  const QPoint p =
      viewport_point + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
  const int s = style_.spacing;
  const int pitch_x = layout_.cell.width() + s, pitch_y = layout_.cell.height() + s;
  // Inside the leading spacing margin there is no cell.
  if (p.x() < s || p.y() < s) return -1;
  const int col = (p.x() - s) / pitch_x, row = (p.y() - s) / pitch_y;
  // E.g. pitch 77 and cell 73: an offset of 75 into the pitch falls in the gap.
  if ((p.x() - s) % pitch_x >= layout_.cell.width() ||
      (p.y() - s) % pitch_y >= layout_.cell.height()) {
    return -1;  // in the gap between cells
  }
  const bool vertical = flow_ == Flow::kVertical;
  const int across = vertical ? col : row, along = vertical ? row : col;
  // Beyond the last column (vertical flow) or row (horizontal).
  if (across >= layout_.lines) return -1;
  const int index = along * layout_.lines + across;
  // Past the end of a partly filled last line.
  return index < count() ? index : -1;
}

QRect ThumbnailGrid::PictureBox(const QRect& cell) const {
  const int inner = style_.frame_width + 1;
  // Centred across the cell, which kMinCellWidth can make wider than the picture; starts below the
  // frame margin.
  return QRect(cell.left() + (cell.width() - thumbnail_size_.width()) / 2, cell.top() + inner,
               thumbnail_size_.width(), thumbnail_size_.height());
}

void ThumbnailGrid::UpdateScrollBars() {
  layout_ = ComputeLayout();
  const int s = style_.spacing;
  // Lines needed, rounded up: 7 cells at 3 per line take 3.
  const int along = (count() + layout_.lines - 1) / layout_.lines;
  QScrollBar* bar = flow_ == Flow::kVertical ? verticalScrollBar() : horizontalScrollBar();
  const int pitch = flow_ == Flow::kVertical ? layout_.cell.height() + s : layout_.cell.width() + s;
  const int view = flow_ == Flow::kVertical ? viewport()->height() : viewport()->width();
  // Content length s + along × pitch minus the visible length, never below zero.
  bar->setRange(0, std::max(0, s + along * pitch - view));
  bar->setSingleStep(pitch);
  // A page leaves half a cell of overlap, but is at least one cell.
  bar->setPageStep(std::max(pitch, view - pitch / 2));
  (flow_ == Flow::kVertical ? horizontalScrollBar() : verticalScrollBar())->setRange(0, 0);
}

void ThumbnailGrid::ScrollIntoView(int index) {
  // A grid not shown yet has no size of its own to scroll by (a page or dialog filled before it
  // shows); the chosen cell is brought into view once it shows.
  if (!isVisible()) {
    scroll_on_show_ = true;
    return;
  }
  const QRect cell = CellRect(index);
  const QRect view = viewport()->rect();
  QScrollBar* bar = flow_ == Flow::kVertical ? verticalScrollBar() : horizontalScrollBar();
  const int s = style_.spacing;
  const int start = flow_ == Flow::kVertical ? cell.top() : cell.left();
  const int end = flow_ == Flow::kVertical ? cell.bottom() : cell.right();
  const int limit = flow_ == Flow::kVertical ? view.bottom() : view.right();
  // A cell cut off at the start is scrolled to sit one spacing from the edge; one cut off at the
  // far end, one spacing from that edge.
  if (start < s) {
    bar->setValue(bar->value() + start - s);
  } else if (end > limit - s) {
    bar->setValue(bar->value() + end - limit + s);
  }
}

void ThumbnailGrid::customEvent(QEvent* event) {
  if (event->type() != ThumbnailEvent::Type()) {
    QAbstractScrollArea::customEvent(event);
    return;
  }
  auto* done = static_cast<ThumbnailEvent*>(event);
  if (done->batch() != loads_.current()) return;  // posted before the folder changed
  Finish(done->index(), done->image());
}

void ThumbnailGrid::Finish(int index, QImage image) {
  // Only a cell still loading accepts a result, so each cell lowers pending_ at most once.
  if (index < 0 || index >= count() || cells_[size_t(index)].state != CellState::kLoading) return;
  Cell& cell = cells_[size_t(index)];
  if (image.isNull()) {
    cell.state = CellState::kUnreadable;
  } else {
    image.setDevicePixelRatio(pixel_ratio_);
    cell.image = std::move(image);
    cell.state = CellState::kShown;
  }
  viewport()->update(CellRect(index));
  // The last cell to report emits loaded.
  if (--pending_ == 0) emit loaded();
}

void ThumbnailGrid::DrawCell(QPainter& painter, int index, const QRect& rect) const {
  const Cell& cell = cells_[size_t(index)];
  const QRect box = PictureBox(rect);
  // Frame colour fills a border of frame_width around the box, then the box is refilled with the
  // background.
  if (index == chosen_ && style_.frame_width > 0) {
    const int w = style_.frame_width;
    painter.fillRect(box.adjusted(-w, -w, w, w), style_.frame);
    painter.fillRect(box, style_.background);
  }
  switch (cell.state) {
    case CellState::kShown: {
      // A picture smaller than the box is centred in logical pixels: 65 by 40 in a 65 box is
      // offset 12.5 down.
      const QSizeF size = cell.image.deviceIndependentSize();
      const QPointF at(box.left() + (box.width() - size.width()) / 2,
                       box.top() + (box.height() - size.height()) / 2);
      painter.drawImage(at, cell.image);
      break;
    }
    case CellState::kLoading:
      DrawLoading(painter, box);
      break;
    case CellState::kUnreadable:
      DrawUnreadable(painter, box);
      break;
  }
  const QRect title(rect.left(), box.bottom() + 1 + style_.frame_width + kTitleGap, rect.width(),
                    fontMetrics().height());
  painter.setPen(palette().color(QPalette::Text));
  // Elided in the middle, so both the start and the extension of a long name stay readable.
  painter.drawText(title, Qt::AlignHCenter | Qt::AlignTop,
                   fontMetrics().elidedText(cell.title, Qt::ElideMiddle, rect.width()));
}

void ThumbnailGrid::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  painter.fillRect(event->rect(), style_.background);
  for (int i = 0; i < count(); ++i) {
    const QRect rect = CellRect(i);
    // Only cells meeting the damaged area are drawn.
    if (rect.intersects(event->rect())) DrawCell(painter, i, rect);
  }
}

void ThumbnailGrid::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // A new size can change the number of lines, so the layout and scroll range are recomputed.
  UpdateScrollBars();
}

void ThumbnailGrid::showEvent(QShowEvent* event) {
  QAbstractScrollArea::showEvent(event);
  if (!scroll_on_show_) return;
  scroll_on_show_ = false;
  // Queued: the layout that shows the grid may still give it its size.
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Uses chosen_ as it is when the queued call runs, which may have changed.
        if (chosen_ >= 0) ScrollIntoView(chosen_);
      },
      Qt::QueuedConnection);
}

// Every cell moves with the scroll, so the whole viewport is repainted from the new offsets.
void ThumbnailGrid::scrollContentsBy(int, int) { viewport()->update(); }

void ThumbnailGrid::mousePressEvent(QMouseEvent* event) {
  const int index = CellAt(event->position().toPoint());
  // Clicks between cells keep the choice and go to the base class.
  if (index < 0) {
    QAbstractScrollArea::mousePressEvent(event);
    return;
  }
  ChooseIndex(index);
  event->accept();
}

void ThumbnailGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  const int index = CellAt(event->position().toPoint());
  if (index < 0) return;
  ChooseIndex(index);
  emit activated(PathAt(index));
}

int ThumbnailGrid::CellAfterKey(int key) const {
  const bool vertical = flow_ == Flow::kVertical;
  const int line = layout_.lines;
  const QSize view = viewport()->size();
  // Lines fully visible along the flow (at least one) times cells per line: 2 visible rows of 3
  // give a page of 6.
  const int page =
      line * std::max(1, vertical ? view.height() / (layout_.cell.height() + style_.spacing)
                                  : view.width() / (layout_.cell.width() + style_.spacing));
  int step = 0;
  switch (key) {
    case Qt::Key_Left:
      // Vertical flow: left and right step one cell, up and down one line; horizontal flow swaps
      // them.
      step = vertical ? -1 : -line;
      break;
    case Qt::Key_Right:
      step = vertical ? 1 : line;
      break;
    case Qt::Key_Up:
      step = vertical ? -line : -1;
      break;
    case Qt::Key_Down:
      step = vertical ? line : 1;
      break;
    case Qt::Key_PageUp:
      step = -page;
      break;
    case Qt::Key_PageDown:
      step = page;
      break;
    case Qt::Key_Home:
      return 0;
    case Qt::Key_End:
      return count() - 1;
    default:
      // -2 marks a key that is not for moving, since End on an empty grid already gives -1.
      return -2;
  }
  // With nothing chosen, any move key chooses the first cell.
  if (chosen_ < 0) return 0;
  const int target = chosen_ + step;
  // A step past either end stays on the line; a page step stops at the first or last cell.
  if (target < 0) return std::abs(step) == page ? 0 : chosen_;
  if (target >= count()) return std::abs(step) == page ? count() - 1 : chosen_;
  return target;
}

void ThumbnailGrid::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (chosen_ >= 0) emit activated(ChosenPath());
    return;
  }
  const int target = CellAfterKey(event->key());
  if (target == -2) {
    QAbstractScrollArea::keyPressEvent(event);
    return;
  }
  // An empty grid ignores move keys.
  if (count() > 0) ChooseIndex(target);
}

void ThumbnailGrid::wheelEvent(QWheelEvent* event) {
  // A horizontal grid scrolls sideways by the ordinary wheel too.
  if (flow_ == Flow::kHorizontal && event->angleDelta().y() != 0) {
    // A vertical wheel turn is sent to the horizontal bar.
    QCoreApplication::sendEvent(horizontalScrollBar(), event);
    return;
  }
  QAbstractScrollArea::wheelEvent(event);
}

QSize ThumbnailGrid::SizeFor(int columns, int rows) const {
  const Layout l = ComputeLayout();
  const int s = style_.spacing;
  const int frame = 2 * frameWidth();
  QSize size(s + columns * (l.cell.width() + s) + frame, s + rows * (l.cell.height() + s) + frame);
  if (flow_ == Flow::kVertical) {
    // Room for the flow's scroll bar, so the cells still fit when it shows.
    size.rwidth() += verticalScrollBar()->sizeHint().width();
  } else {
    size.rheight() += horizontalScrollBar()->sizeHint().height();
  }
  return size;
}

QSize ThumbnailGrid::sizeHint() const {
  // By default 3 columns by 2 rows when vertical, 4 cells in one row when horizontal.
  return flow_ == Flow::kVertical ? SizeFor(3, 2) : SizeFor(4, 1);
}

}  // namespace velmora
