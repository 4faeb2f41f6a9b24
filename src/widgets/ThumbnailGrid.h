#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QImage>
#include <QStringList>
#include <vector>

#include "widgets/ThumbnailLoads.h"

namespace velmora {

// The pictures of one folder as a grid of thumbnails with their titles, one cell a file, sorted
// by name. Choosing works by click and keyboard (one cell at a time); a double click or Enter
// reports the cell's file. The folder is listed at once and every cell shows a placeholder until
// its thumbnail, decoded on the thumbnail threads, arrives; a file that cannot be read keeps a
// "broken picture" placeholder and can still be chosen.
class ThumbnailGrid : public QAbstractScrollArea {
  Q_OBJECT

 public:
  // kHorizontal: columns of as many cells as the height holds (at least one row), scrolling left
  // and right. kVertical: rows as wide as the view holds, scrolling up and down.
  enum class Flow { kHorizontal, kVertical };
  enum class CellState { kLoading, kShown, kUnreadable };

  struct Style {
    QColor background = Qt::white;
    QColor frame = Qt::red;  // around the chosen cell's picture
    int frame_width = 3;
    int spacing = 4;  // between cells and at the edges
  };

  explicit ThumbnailGrid(QWidget* parent = nullptr);
  ~ThumbnailGrid() override;

  // --- settings (take effect at the next SetFolder, except the look) ---------------------------
  // The box every picture is fitted into, in pixels (proportions kept, never enlarged).
  void SetThumbnailSize(int width, int height);
  void SetThumbnailSize(int size) { SetThumbnailSize(size, size); }
  QSize thumbnail_size() const noexcept { return thumbnail_size_; }
  void SetFlow(Flow flow);
  Flow flow() const noexcept { return flow_; }
  void SetStyle(const Style& style);
  const Style& style() const noexcept { return style_; }
  // Titles with or without the file name's extension (with by default).
  void SetTitlesWithExtension(bool with);
  // Replaces how a thumbnail is made (LoadThumbnail by default); it runs on the thumbnail threads.
  void SetLoader(ThumbnailLoader loader);

  // --- the folder ------------------------------------------------------------------------------
  // Lists the files of `folder` whose names match one of `masks` ("*.bmp;*.jpg", letter case
  // ignored; empty: every format the program reads) and starts loading their thumbnails. Work
  // still running for the previous folder is cancelled; nothing is chosen afterwards.
  void SetFolder(const QString& folder, const QString& masks = {});
  const QString& folder() const noexcept { return folder_; }
  // The masks that list every picture format the program reads.
  static QString AllPictureMasks();

  int count() const noexcept { return static_cast<int>(cells_.size()); }
  QString PathAt(int index) const;
  QString TitleAt(int index) const;
  CellState StateAt(int index) const;
  // The thumbnail of a cell in kShown (null otherwise).
  QImage ThumbnailAt(int index) const;
  // True once every cell is shown or unreadable.
  bool IsLoaded() const noexcept { return pending_ == 0; }

  // --- choosing --------------------------------------------------------------------------------
  // The chosen cell, -1 when none.
  int chosen_index() const noexcept { return chosen_; }
  // The chosen file's path; empty when nothing is chosen.
  QString ChosenPath() const;
  // Chooses a cell (any index outside the cells chooses none) and scrolls it into view.
  void ChooseIndex(int index);
  // Chooses the cell of that file; false (and the choice unchanged) when it is not listed.
  bool ChoosePath(const QString& path);

  // The cell's rectangle in viewport coordinates (for tests and hit testing).
  QRect CellRect(int index) const;
  // The cell under a viewport point, -1 when none.
  int CellAt(QPoint viewport_point) const;

  // The grid's size that shows columns x rows whole cells, with the scroll bar of its flow.
  QSize SizeFor(int columns, int rows) const;
  QSize sizeHint() const override;

 signals:
  // The chosen cell changed (by the user or from code); -1 when none is chosen.
  void chosenChanged(int index);
  // A cell was double-clicked, or Enter was pressed on the chosen cell.
  void activated(const QString& path);
  // Every cell of the folder is shown or unreadable (emitted once a SetFolder, also for an empty
  // folder, after SetFolder has returned).
  void loaded();

 protected:
  void customEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  struct Cell {
    QString path;
    QString title;
    QImage image;
    CellState state = CellState::kLoading;
  };

  // How the cells are laid out for the current view size.
  struct Layout {
    QSize cell;  // one cell: the picture box with room for the frame, and the title below
    int lines;   // cells across the flow: columns (vertical flow) or rows (horizontal)
  };
  Layout ComputeLayout() const;
  QPoint CellOrigin(int index) const;  // in content coordinates
  QRect PictureBox(const QRect& cell) const;
  void UpdateScrollBars();
  void ScrollIntoView(int index);
  // The cell a key moves the choice to.
  int CellAfterKey(int key) const;
  void Finish(int index, QImage image);
  void DrawCell(QPainter& painter, int index, const QRect& rect) const;

  QSize thumbnail_size_{65, 65};
  Flow flow_ = Flow::kVertical;
  Style style_;
  bool titles_with_extension_ = true;
  ThumbnailLoader loader_;
  QString folder_;
  std::vector<Cell> cells_;
  int pending_ = 0;
  int chosen_ = -1;
  Layout layout_{};
  bool scroll_on_show_ = false;  // the choice was made while the grid was hidden
  double pixel_ratio_ = 1;       // of the screen the thumbnails were made for
  ThumbnailLoads loads_;
};

}  // namespace velmora
