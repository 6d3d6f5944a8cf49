#pragma once

#include <QAbstractScrollArea>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

// A scrolling list of caller-built cards in which only the rows in view, and
// about a screen's height either side (Layout::reach), have widgets; the widgets are reused
// (refilled for another row) as the list scrolls. Tiles have widgets only in the view.
//
// Rows are cards of one fixed height filling the width (`rows`), tiles of one
// fixed size in wrapping lines, each line centred as FlowLayout does (from
// the right in a right-to-left list) (`tiles`), cards of their own heights in
// equally wide columns, each in the shortest one (`staggered`), or pages one
// view wide side by side, of which the list shows the strip from
// setStripOffset() (`pages`: a carousel moves it; the list has no scroll bar).
// Rows and staggered cards of their own heights (`rowHeightOf`) are measured
// only as they come near the view, and take an estimate until then
// (CardRowHeights); the view keeps the row at its top in place while rows
// above it are measured. The caller gives the number of rows and two
// functions: `build` makes an empty card, `fill` makes a card show a source
// row. A change of the rows (a filter, a reload) is setCount() or refill():
// the cards in view are refilled and the scroll position is kept, clamped to
// the new end. A header and a footer (a form above the rows, a button under
// them) scroll with the rows and are never reused. A click on a card (not on
// a button inside it that takes the click) emits tapped(row). RefreshWrapper
// wraps it as any scrolling page. Owns its cards, header and footer through
// Qt parenting; UI thread only.
class CardList : public QAbstractScrollArea {
  Q_OBJECT

 public:
  enum class Mode { rows, tiles, staggered, pages };

  struct Layout {
    Mode mode = Mode::rows;
    int rowHeight = 80;        // rows: the height of every card
    QSize tileSize{150, 150};  // tiles: the size of every tile
    int spacing = 8;           // between cards, and between tile rows
    QMargins margins{8, 8, 8, 8};
    // rows, staggered: the height of `row` for a card `width` wide (rows: in
    // place of rowHeight when set). Asked only as the row comes near the view.
    std::function<int(int row, int width)> rowHeightOf{};
    // rows, staggered, optional: the row's id with whatever else its height
    // depends on; a height measured is kept under it and serves the row
    // again after a filter, until refill(), a new width or forgetHeights().
    std::function<QString(int row)> rowKeyOf{};
    // rows, staggered: the height taken by a row not measured yet before any
    // is (then the mean of those measured); 0: rowHeight.
    int estimatedHeight = 0;
    int columns = 2;  // staggered
    // rows, staggered, tiles: the rows, header and footer take at most this
    // width, centred in a wider view (0: the whole width).
    int maxWidth = 0;
    // How far above and below the view rows have cards, in view heights:
    // less for cards of many widgets, so that the widgets stay few. Not for
    // tiles, which have cards only in the view.
    double reach = 1.0;
  };

  // Makes an empty card as a child of `parent` (the list's viewport): a card made elsewhere
  // and moved in would have its style and fonts worked out twice.
  using Build = std::function<QWidget*(QWidget* parent)>;
  // Makes `card` (made by Build) show source row `row`.
  using Fill = std::function<void(QWidget* card, int row)>;

  CardList(Layout layout, Build build, Fill fill, QWidget* parent = nullptr);
  ~CardList() override;

  // The rows changed (a filter, a reload): `count` rows now; refills the
  // cards in view and keeps the scroll position.
  void setCount(int count);
  // The same rows show other contents: refills the cards in view, and rows
  // of their own heights are measured again as they come near the view.
  void refill();
  // Heights kept by row key are dropped: a reload whose rows may have
  // changed under the same keys.
  void forgetHeights();
  int count() const;

  void setLayoutSpec(const Layout& layout);
  const Layout& layoutSpec() const;

  // The card showing `row` while it has one, else null.
  QWidget* cardForRow(int row) const;
  // The row a card shows, -1 for a card not in use.
  int rowOfCard(const QWidget* card) const;
  // How many card widgets exist (in use or kept for reuse).
  int builtCards() const;
  // The rows that have a card now, first and last; (-1, -1) when none.
  std::pair<int, int> rowsWithCards() const;

  // Scrolls so that `row` is in view (pages: shows its page).
  void scrollToRow(int row);
  // pages: shows the strip from page `page` on (fractional while it slides).
  void setStripOffset(qreal page);
  qreal stripOffset() const;
  // A widget above the rows and one under them, scrolling with them, as high
  // as they ask for the list's width; the list takes them (null: none).
  void setHeader(QWidget* header);
  void setFooter(QWidget* footer);
  // Whether `row`'s height is measured (rather than estimated) now.
  bool isRowMeasured(int row) const;
  // The height the content takes: header, rows with their margins, footer.
  int contentHeight() const;

  QSize sizeHint() const override;

 signals:
  void tapped(int row);

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  bool viewportEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  // Tiles a line (1 for rows), and the height of a line.
  int perLine() const;
  int lineHeight() const;
  // The column the rows, header and footer take: its left edge and width in
  // the view, and the room for cards inside the margins.
  int columnLeft() const;
  int columnWidth() const;
  int room() const;
  // A staggered column's width, or the room.
  int cardWidth() const;
  int headerHeight() const;
  int footerHeight() const;
  // Where the first row starts, in content coordinates.
  int rowsTop() const;
  // Where `row` goes, in the coordinates of the whole content.
  QRect cardRect(int row) const;
  bool ownHeights() const;
  // The rows from `from` to `to` (content coordinates) touch, as (first, last).
  std::pair<int, int> rowsBetween(int from, int to) const;
  // The rows in the view and the reach either side of it, at `top`.
  std::pair<int, int> rowsAround(int top) const;
  // Sets the scroll range for the content as it is now; with `keepBar` a
  // scroll bar shown stays.
  void setRange(bool keepBar = false);
  // Whether every row about to get a card is measured at its card's width.
  bool bandMeasured() const;
  // Measures the rows about to get cards, keeping the row at the top in place.
  void measureAround(bool keepBar);
  // Sets the scroll range, then gives cards to the rows in and around the
  // view and places them; refills kept cards when `refillKept`.
  void placeCards(bool refillKept);
  void placePages(bool refillKept);
  // When no row has a card yet, gives cards to the view alone until the next turn of the
  // event loop: a first fill builds no more than is shown before the paint that shows it.
  void holdReachForNewView();
  // Gives cards to the rows `from` to `to` and places them, `shift` the
  // offset of the view in the content.
  void assignCards(int from, int to, bool refillKept, QPoint shift);
  void takeEdge(QWidget* widget);

  struct State;
  std::unique_ptr<State> d_;
};

// The height `card` takes at `width` with what it shows now: what a row of its
// own height asks (Layout::rowHeightOf) of a card kept hidden for measuring.
// A card that is not shown lays itself out only from the event loop, so every
// size its layouts hold is dropped first. UI thread only.
int measuredHeightForWidth(QWidget* card, int width);

// A Layout::rowHeightOf whose rows take the heights of `measure`, a card kept
// hidden by its owner (and outliving the list): `show` makes it show `row` and
// gives what its height depends on (its texts); rows that give the same texts
// at the same width are measured once.
std::function<int(int row, int width)> measuredRowHeights(
    QWidget* measure,
    std::function<QString(QWidget* measure, int row)> show);
