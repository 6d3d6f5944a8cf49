#pragma once

#include <QAbstractScrollArea>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <functional>
#include <memory>

// A scrolling list of caller-built cards in which only the rows in view, and
// about a screen's height either side, have widgets; the widgets are reused
// (refilled for another row) as the list scrolls.
//
// Rows are either cards of one fixed height filling the width, or tiles of one
// fixed size laid out in wrapping rows, each row centred as FlowLayout does
// (from the right in a right-to-left list). Cards of rows may also each have
// a height of their own for the width they get (`rowHeightOf`): the list asks
// for every row's height at each setCount(), refill() and change of width. The caller gives the
// number of rows and two functions: `build` makes an empty card, `fill` makes a card show a source
// row. A change of the rows (a filter, a reload) is setCount() or refill(): the cards in view are
// refilled and the scroll position is kept, clamped to the new end. A click on a card (not on a
// button inside it that takes the click) emits tapped(row). RefreshWrapper wraps it as any
// scrolling page. Owns its cards through Qt parenting; UI thread only.
class CardList : public QAbstractScrollArea {
  Q_OBJECT

 public:
  enum class Mode { rows, tiles };

  struct Layout {
    Mode mode = Mode::rows;
    int rowHeight = 80;        // rows: the height of every card
    QSize tileSize{150, 150};  // tiles: the size of every tile
    int spacing = 8;           // between cards, and between tile rows
    QMargins margins{8, 8, 8, 8};
    // rows: when set, the height of `row` for a card `width` wide, in place
    // of rowHeight.
    std::function<int(int row, int width)> rowHeightOf{};
  };

  // Makes an empty card; the list parents it.
  using Build = std::function<QWidget*()>;
  // Makes `card` (made by Build) show source row `row`.
  using Fill = std::function<void(QWidget* card, int row)>;

  CardList(Layout layout, Build build, Fill fill, QWidget* parent = nullptr);
  ~CardList() override;

  // The rows changed (a filter, a reload): `count` rows now; refills the
  // cards in view and keeps the scroll position.
  void setCount(int count);
  // The same rows show other contents: refills the cards in view.
  void refill();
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

  // Scrolls so that `row` is in view.
  void scrollToRow(int row);
  // The height all rows take, margins included.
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

 private:
  // Tiles a line (1 for rows), and the height of a line.
  int perLine() const;
  int lineHeight() const;
  // Where `row` goes, in the coordinates of the whole content.
  QRect cardRect(int row) const;
  // Rows of their own heights: asks them again for a new width or count, or
  // always when `force`.
  bool ownHeights() const;
  void measureRows(bool force);
  // The rows from `from` to `to` (content coordinates) touch, as (first, last).
  std::pair<int, int> rowsBetween(int from, int to) const;
  // Sets the scroll range, then gives cards to the rows in and around the
  // view and places them; refills kept cards when `refillKept`.
  void placeCards(bool refillKept);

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
// gives what its height depends on (its texts); a row is measured again only
// when that or the width changed, since the list asks for every row's height
// at each refill.
std::function<int(int row, int width)> measuredRowHeights(
    QWidget* measure,
    std::function<QString(QWidget* measure, int row)> show);
