// The shared card list: cards only around the view, reused; the right card
// for a row after a filter and a scroll; the position kept; taps; tiles placed
// as FlowLayout places them.
#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <numeric>
#include <vector>

#include "gate.h"
#include "wait.h"
#include "widgets/card_list.h"
#include "widgets/flow_layout.h"
#include "widgets/refresh_wrapper.h"

namespace {

constexpr int kRowHeight = 40;
constexpr int kSpacing = 10;  // rows 50 apart
constexpr int kViewHeight = 200;

// A card: the row's text, and a button that takes its own clicks.
class Card : public QWidget {
 public:
  explicit Card(QWidget* parent = nullptr) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    label = new QLabel(this);
    button = new QPushButton(QStringLiteral("x"), this);
    row->addWidget(label, 1);
    row->addWidget(button);
  }
  QLabel* label;
  QPushButton* button;
};

// 1,000 source rows "row 0" ... shown through `shown` (a filter's result).
struct Fixture {
  std::vector<QString> source;
  std::vector<int> shown;
  int builds = 0;
  CardList list;

  explicit Fixture(CardList::Layout layout = rowsLayout())
      : list(
            layout,
            [this](QWidget* parent) {
              ++builds;
              return new Card(parent);
            },
            [this](QWidget* card, int row) {
              static_cast<Card*>(card)->label->setText(source[shown[row]]);
            }) {
    for (int i = 0; i < 1000; ++i) {
      source.push_back(QStringLiteral("row %1").arg(i));
      shown.push_back(i);
    }
    list.resize(300, kViewHeight);
    list.show();
    list.setCount(static_cast<int>(shown.size()));
    settle();
  }

  // Lets the list give cards to the reach around a view that had none (one turn of the loop).
  void settle() { QCoreApplication::sendPostedEvents(&list, 0); }

  static CardList::Layout rowsLayout() {
    CardList::Layout layout;
    layout.rowHeight = kRowHeight;
    layout.spacing = kSpacing;
    layout.margins = {};
    return layout;
  }

  void filter(bool (*keep)(int)) {
    shown.clear();
    for (int i = 0; i < static_cast<int>(source.size()); ++i) {
      if (keep(i)) {
        shown.push_back(i);
      }
    }
    list.setCount(static_cast<int>(shown.size()));
    settle();
  }

  int position() const { return list.verticalScrollBar()->value(); }
  void scrollTo(int value) {
    list.verticalScrollBar()->setValue(value);
    settle();
  }

  // Every row with a card shows its own source row, in its place.
  void expectCardsMatchRows() const {
    const auto [first, last] = list.rowsWithCards();
    ASSERT_GE(first, 0);
    for (int row = first; row <= last; ++row) {
      auto* card = static_cast<Card*>(list.cardForRow(row));
      ASSERT_NE(card, nullptr) << row;
      EXPECT_EQ(card->label->text(), source[shown[row]]) << row;
      EXPECT_EQ(card->geometry(), QRect(0, row * 50 - position(), card->width(), kRowHeight))
          << row;
      EXPECT_TRUE(card->isVisible()) << row;
      EXPECT_EQ(list.rowOfCard(card), row);
    }
  }
};

TEST(CardList, BuildsCardsOnlyAroundTheViewAndReusesThemAsItScrolls) {
  Fixture f;
  // At the top: the view (rows 0-3) and a screen below it (to 400 px).
  EXPECT_EQ(f.list.rowsWithCards(), std::make_pair(0, 8));
  EXPECT_EQ(f.builds, 9);

  // In the middle: a screen above and below as well.
  f.scrollTo(25000);
  EXPECT_EQ(f.list.rowsWithCards(), std::make_pair(496, 508));
  EXPECT_EQ(f.builds, 13);

  // End to end a page at a time: no card beyond those.
  f.scrollTo(0);
  while (f.position() < f.list.verticalScrollBar()->maximum()) {
    f.list.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    f.expectCardsMatchRows();
  }
  EXPECT_EQ(f.list.rowsWithCards().second, 999);
  EXPECT_EQ(f.builds, 13);
  EXPECT_EQ(f.list.builtCards(), 13);
  EXPECT_EQ(f.list.contentHeight(), 1000 * 50 - kSpacing);
}

// A first fill builds the cards of the view before the paint that shows them; the reach
// follows at the next turn of the event loop.
TEST(CardList, AFirstFillGivesCardsToTheViewBeforeItsReach) {
  Fixture f;
  f.list.setCount(0);
  f.settle();
  const int builtBefore = f.list.builtCards();
  f.list.setCount(1000);
  EXPECT_EQ(f.list.rowsWithCards(), std::make_pair(0, 4));  // rows 0-4 touch the 200 px
  f.expectCardsMatchRows();
  f.settle();
  EXPECT_EQ(f.list.rowsWithCards(), std::make_pair(0, 8));
  f.expectCardsMatchRows();
  EXPECT_EQ(f.list.builtCards(), builtBefore);
}

// A narrower reach gives cards to fewer rows either side of the view.
TEST(CardList, TheReachSetsHowFarAboveAndBelowRowsHaveCards) {
  const struct {
    double reach;
    std::pair<int, int> rows;
  } cases[] = {{1.0, {496, 508}}, {0.5, {498, 506}}, {0.0, {500, 504}}};
  for (const auto& c : cases) {
    CardList::Layout layout = Fixture::rowsLayout();
    layout.reach = c.reach;
    Fixture f(layout);
    f.scrollTo(25000);
    EXPECT_EQ(f.list.rowsWithCards(), c.rows) << c.reach;
    f.expectCardsMatchRows();
  }
}

TEST(CardList, RightCardForARowAfterAFilterAndAfterAScroll) {
  Fixture f;
  f.scrollTo(5000);  // row 100 at the top
  f.filter([](int i) { return i % 3 == 0; });
  EXPECT_EQ(f.position(), 5000);
  EXPECT_EQ(static_cast<Card*>(f.list.cardForRow(100))->label->text(), "row 300");
  f.expectCardsMatchRows();

  f.list.scrollToRow(320);

  f.settle();  // below the view: it becomes the last row shown
  EXPECT_EQ(f.position(), 320 * 50 + kRowHeight - kViewHeight);
  f.expectCardsMatchRows();
  EXPECT_EQ(static_cast<Card*>(f.list.cardForRow(320))->label->text(), "row 960");
  f.list.scrollToRow(10);
  f.settle();  // above it: the first
  EXPECT_EQ(f.position(), 500);
  f.expectCardsMatchRows();

  // Every row back: the same position, the cards refilled.
  f.filter([](int) { return true; });
  EXPECT_EQ(f.position(), 500);
  f.expectCardsMatchRows();
  EXPECT_LE(f.list.builtCards(), 13);
}

TEST(CardList, PositionIsKeptAcrossChangesAndClampedToANewEnd) {
  Fixture f;
  f.scrollTo(10000);
  f.filter([](int i) { return i % 2 == 0; });  // 500 rows: 10,000 is still inside
  EXPECT_EQ(f.position(), 10000);
  f.list.refill();
  f.settle();
  EXPECT_EQ(f.position(), 10000);

  f.filter([](int i) { return i < 10; });  // 490 px high: the end is at 290
  EXPECT_EQ(f.position(), 490 - kViewHeight);
  f.expectCardsMatchRows();
  // Row 0 ends more than a screen above the view.
  EXPECT_EQ(f.list.rowsWithCards(), std::make_pair(1, 9));

  f.filter([](int) { return false; });
  EXPECT_EQ(f.position(), 0);
  EXPECT_EQ(f.list.rowsWithCards(), std::make_pair(-1, -1));
  EXPECT_EQ(f.list.cardForRow(0), nullptr);
  for (QWidget* card : f.list.viewport()->findChildren<Card*>()) {
    EXPECT_FALSE(card->isVisible()) << "a card without a row is hidden";
  }
}

TEST(CardList, TapGivesTheRowButNotFromAButtonOrADrag) {
  Fixture f;
  f.scrollTo(2000);
  f.filter([](int i) { return i >= 500; });
  QSignalSpy taps(&f.list, &CardList::tapped);
  auto* card = static_cast<Card*>(f.list.cardForRow(42));
  ASSERT_NE(card, nullptr);

  QTest::mouseClick(card->label, Qt::LeftButton, {}, QPoint(2, 2));  // on the text
  ASSERT_EQ(taps.size(), 1);
  EXPECT_EQ(taps.takeFirst().at(0).toInt(), 42);  // source row 542
  QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
  ASSERT_EQ(taps.size(), 1);
  EXPECT_EQ(taps.takeFirst().at(0).toInt(), 42);

  QTest::mouseClick(card->button, Qt::LeftButton);
  QTest::mouseClick(card, Qt::RightButton, {}, card->rect().center());
  const QPoint at = card->rect().center();
  QTest::mousePress(card, Qt::LeftButton, {}, at);
  QTest::mouseRelease(card, Qt::LeftButton, {}, at + QPoint(40, 0));
  EXPECT_EQ(taps.size(), 0);
}

TEST(CardList, PullToRefreshWrapsItAndAPullIsNoTap) {
  Fixture f;
  QWidget window;
  auto* wrapper = new RefreshWrapper(&f.list, &window);
  Gate gate;
  int runs = 0;
  wrapper->setAction([&gate, &runs] {
    ++runs;
    return waitFor(&gate);
  });
  auto* column = new QVBoxLayout(&window);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(wrapper);
  // The wrapper owns what it wraps: the fixture's list is taken back before the window goes.
  struct TakeBack {
    CardList& list;
    ~TakeBack() { list.setParent(nullptr); }
  } takeBack{f.list};
  window.resize(300, kViewHeight);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QSignalSpy taps(&f.list, &CardList::tapped);
  const auto wheelUp = [&f] {
    QWidget* card = f.list.cardForRow(f.list.rowsWithCards().first + 1);
    const QPointF at(card->rect().center());
    QWheelEvent event(at, card->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(card, &event);
  };

  // Scrolled down, the wheel over a card scrolls the list back first.
  f.scrollTo(150);
  wheelUp();
  EXPECT_EQ(f.position(), 90);
  wheelUp();
  wheelUp();
  EXPECT_EQ(f.position(), 0);
  EXPECT_EQ(runs, 0);
  for (int step = 0; step < 3; ++step) {
    wheelUp();
  }
  EXPECT_EQ(runs, 1);
  emit gate.opened();
  ASSERT_TRUE(runUntil([&] { return !wrapper->isRefreshing(); }));

  // A drag down from a card at the top refreshes; the card is not tapped.
  QWidget* card = f.list.cardForRow(1);
  const QPoint from = card->rect().center();
  QTest::mousePress(card, Qt::LeftButton, {}, from);
  for (int moved = 10; moved <= 120; moved += 10) {
    QTest::mouseMove(card, from + QPoint(0, moved));
  }
  QTest::mouseRelease(card, Qt::LeftButton, {}, from + QPoint(0, 120));
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(taps.size(), 0);
  emit gate.opened();
  ASSERT_TRUE(runUntil([&] { return !wrapper->isRefreshing(); }));
  QTest::mouseClick(card, Qt::LeftButton, {}, from);
  EXPECT_EQ(taps.size(), 1);
}

TEST(CardList, TilesWrapAndCentreAsTheFlowLayoutDoes) {
  for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
    for (const int width : {330, 316, 315, 90, 1000}) {
      SCOPED_TRACE(testing::Message() << width << (direction == Qt::RightToLeft ? " rtl" : ""));
      CardList::Layout layout;
      layout.mode = CardList::Mode::tiles;
      layout.tileSize = {100, 80};
      layout.spacing = 8;
      layout.margins = {};
      std::vector<QWidget*> built;
      CardList list(
          layout,
          [&built](QWidget* parent) {
            built.push_back(new QWidget(parent));
            return built.back();
          },
          [](QWidget*, int) {});
      list.setLayoutDirection(direction);
      list.resize(width, 500);
      list.show();
      list.setCount(5);

      QWidget flow;
      flow.setLayoutDirection(direction);
      auto* expected = new FlowLayout(&flow, 8, 8);
      for (int i = 0; i < 5; ++i) {
        auto* tile = new QWidget(&flow);
        tile->setFixedSize(100, 80);
        expected->addWidget(tile);
      }
      expected->setGeometry(QRect(0, 0, width, expected->heightForWidth(width)));
      EXPECT_EQ(list.contentHeight(), expected->heightForWidth(width));
      for (int i = 0; i < 5; ++i) {
        ASSERT_NE(list.cardForRow(i), nullptr);
        EXPECT_EQ(list.cardForRow(i)->geometry(), expected->itemAt(i)->geometry()) << "tile " << i;
      }
    }
  }
}

}  // namespace

namespace {

// Row i is 40 high, or 140 for every tenth, narrower cards twice as high.
struct OwnHeights {
  std::vector<int> tall = std::vector<int>(20000, 0);
  std::vector<int> asked = std::vector<int>(20000, 0);
  CardList::Layout layout() {
    CardList::Layout layout = Fixture::rowsLayout();
    layout.rowHeightOf = [this](int row, int width) {
      ++asked[row];
      return ((row % 10 == 0 ? 140 : 40) + tall[row]) * (width < 200 ? 2 : 1);
    };
    return layout;
  }
  int askedInAll() const { return std::accumulate(asked.begin(), asked.end(), 0); }
};

TEST(CardList, RowsOfTheirOwnHeightsAreMeasuredOnlyAsTheyComeNearTheView) {
  OwnHeights h;
  Fixture f(h.layout());
  f.source.resize(20000);
  f.shown.resize(20000);
  std::iota(f.shown.begin(), f.shown.end(), 0);
  std::fill(h.asked.begin(), h.asked.end(), 0);
  f.list.setCount(20000);
  f.settle();
  const auto top = [&](int row) { return f.list.cardForRow(row)->geometry().top() + f.position(); };
  // Only the rows in and around the view were asked, each once.
  const auto [first, last] = f.list.rowsWithCards();
  EXPECT_EQ(first, 0);
  EXPECT_LE(last, 30);
  EXPECT_EQ(h.askedInAll(), last + 1);
  EXPECT_EQ(*std::max_element(h.asked.begin(), h.asked.end()), 1);
  EXPECT_FALSE(f.list.isRowMeasured(5000));
  EXPECT_EQ(top(5), 140 + 4 * 40 + 5 * kSpacing);

  // Scrolled to rows never measured: the row at the top stays put while the
  // rows above it are measured, and every card lies on the one before it.
  f.scrollTo(f.list.verticalScrollBar()->maximum() / 2);
  const auto [middle, end] = f.list.rowsWithCards();
  for (int row = middle; row < end; ++row) {
    ASSERT_TRUE(f.list.isRowMeasured(row)) << row;
    EXPECT_EQ(top(row + 1), top(row) + f.list.cardForRow(row)->height() + kSpacing) << row;
  }
  EXPECT_LT(h.askedInAll(), 200);

  // The end of the list is reachable however the estimates were off.
  f.list.scrollToRow(19999);
  f.settle();
  QWidget* lastCard = f.list.cardForRow(19999);
  ASSERT_NE(lastCard, nullptr);
  EXPECT_TRUE(f.list.viewport()->rect().contains(lastCard->geometry()));
  EXPECT_EQ(lastCard->height(), 40);
}

TEST(CardList, NewContentsAndANewWidthAreMeasuredAgainAScrollIsNot) {
  OwnHeights h;
  Fixture f(h.layout());
  f.scrollTo(20 * 50 + 2 * 100);  // rows 0-19 above: row 20 at the top
  f.list.scrollToRow(20);
  f.settle();
  ASSERT_NE(f.list.cardForRow(21), nullptr);
  const int at21 = f.list.cardForRow(21)->geometry().top();
  std::vector<bool> measured(h.asked.size());
  for (std::size_t row = 0; row < measured.size(); ++row) {
    measured[row] = f.list.isRowMeasured(static_cast<int>(row));
  }
  std::fill(h.asked.begin(), h.asked.end(), 0);
  f.scrollTo(f.position() + 10);
  f.scrollTo(f.position() - 10);
  // A row measured before is never asked again; one that a scroll brings
  // into reach is asked once.
  for (std::size_t row = 0; row < measured.size(); ++row) {
    if (h.asked[row] > 0) {
      EXPECT_FALSE(measured[row]) << row;
      EXPECT_EQ(h.asked[row], 1) << row;
    }
  }
  h.tall[20] = 60;
  f.list.refill();
  f.settle();
  EXPECT_EQ(h.asked[20], 1);
  EXPECT_EQ(h.asked[900], 0) << "far rows wait until they come near";
  EXPECT_EQ(f.list.cardForRow(21)->geometry().top(), at21 + 60);
  EXPECT_EQ(f.list.cardForRow(20)->height(), 200);
  f.list.resize(150, kViewHeight);
  QApplication::processEvents();
  f.list.scrollToRow(21);
  f.settle();
  EXPECT_EQ(f.list.cardForRow(21)->height(), 80);
  EXPECT_EQ(f.list.cardForRow(20)->height(), 400);
  f.list.scrollToRow(999);
  f.settle();
  EXPECT_EQ(f.position(), f.list.verticalScrollBar()->maximum());
  EXPECT_EQ(f.list.cardForRow(999)->geometry().bottom() + 1, kViewHeight);
}

// Rows taller at a wider width: they need the scroll bar only while it is
// hidden, so the bar would come and go at every layout. Whatever the bar
// ends as, every card is measured at the width it is given.
TEST(CardList, CardsTakeHeightsMeasuredAtTheirOwnWidthWhenTheBarComesAndGoes) {
  CardList::Layout layout = Fixture::rowsLayout();
  layout.rowHeightOf = [](int, int width) { return width >= 290 ? 120 : 60; };
  for (const int rows : {2, 3}) {
    CardList list(
        layout, [](QWidget* parent) { return new Card(parent); }, [](QWidget*, int) {});
    list.resize(300, kViewHeight);
    list.show();
    list.setCount(rows);
    // The bar comes and goes in events of its own; it settles.
    for (int turn = 0; turn < 20; ++turn) {
      QApplication::processEvents();
    }
    const int settled = list.viewport()->width();
    for (int turn = 0; turn < 4; ++turn) {
      QApplication::processEvents();
      EXPECT_EQ(list.viewport()->width(), settled) << rows << " turn " << turn;
    }
    const auto [first, last] = list.rowsWithCards();
    ASSERT_EQ(first, 0) << rows;
    for (int row = first; row <= last; ++row) {
      QWidget* card = list.cardForRow(row);
      ASSERT_TRUE(list.isRowMeasured(row)) << rows << " " << row;
      EXPECT_EQ(card->height(), layout.rowHeightOf(row, card->width()))
          << rows << " " << row << " at " << card->width();
      EXPECT_LE(card->geometry().right(), list.viewport()->width()) << rows;
    }
  }
}

TEST(CardList, HeightsAreKeptByRowKeyAcrossAFilter) {
  // Source row i is 40 high, or 140 for every tenth; asked counts by source row.
  std::vector<int> asked(1000, 0);
  std::vector<int>* shown = nullptr;
  // Before the fixture is made its rows are the source rows.
  const auto source = [&shown](int row) { return shown ? (*shown)[row] : row; };
  CardList::Layout layout = Fixture::rowsLayout();
  layout.rowHeightOf = [&](int row, int) {
    ++asked[source(row)];
    return source(row) % 10 == 0 ? 140 : 40;
  };
  layout.rowKeyOf = [&](int row) { return QString::number(source(row)); };
  Fixture f(layout);
  shown = &f.shown;
  ASSERT_TRUE(f.list.isRowMeasured(3));
  std::fill(asked.begin(), asked.end(), 0);
  // Rows 0, 3, 10, 13, 20...: rows measured before are not measured again.
  f.filter([](int i) { return i % 10 == 0 || i % 10 == 3; });
  f.list.scrollToRow(4);
  f.settle();
  EXPECT_EQ(asked[0] + asked[3], 0);
  EXPECT_EQ(asked[13], 1) << "a row not measured before";
  EXPECT_EQ(f.list.cardForRow(2)->height(), 140);
  EXPECT_EQ(f.list.cardForRow(3)->height(), 40);
  // New contents are measured again even under the same keys.
  f.list.forgetHeights();
  f.list.refill();
  f.settle();
  EXPECT_EQ(asked[3], 1);
}

TEST(CardList, StaggeredCardsGoIntoTheShortestColumn) {
  // Heights 100, 40, 40, 40, 100...: rows 1, 2 and 3 right of row 0, row 4 under it.
  CardList::Layout layout = Fixture::rowsLayout();
  layout.mode = CardList::Mode::staggered;
  layout.columns = 2;
  int widthAsked = 0;
  layout.rowHeightOf = [&](int row, int width) {
    widthAsked = width;
    return row % 4 == 0 ? 100 : 40;
  };
  Fixture f(layout);
  // Two columns of the view's width, which the scroll bar narrows.
  const int w = (f.list.viewport()->width() - kSpacing) / 2;
  ASSERT_EQ(widthAsked, w);
  const auto place = [&](int row) { return f.list.cardForRow(row)->geometry(); };
  EXPECT_EQ(place(0), QRect(0, 0, w, 100));
  EXPECT_EQ(place(1), QRect(w + kSpacing, 0, w, 40));
  EXPECT_EQ(place(2), QRect(w + kSpacing, 50, w, 40));
  EXPECT_EQ(place(3), QRect(w + kSpacing, 100, w, 40));
  EXPECT_EQ(place(4), QRect(0, 110, w, 100));
  f.list.setLayoutDirection(Qt::RightToLeft);
  EXPECT_EQ(place(0).right(), f.list.viewport()->width() - 1);
  EXPECT_EQ(place(1).left(), 0);
  const auto [first, last] = f.list.rowsWithCards();
  EXPECT_LE(last - first, 40) << "only around the view";
}

TEST(CardList, HeaderAndFooterScrollWithTheRows) {
  Fixture f;
  auto* header = new QLabel(QStringLiteral("header"));
  header->setFixedHeight(120);
  auto* footer = new QPushButton(QStringLiteral("footer"));
  footer->setFixedHeight(30);
  f.list.setHeader(header);
  f.list.setFooter(footer);
  EXPECT_EQ(header->geometry(), QRect(0, 0, f.list.viewport()->width(), 120));
  EXPECT_EQ(f.list.cardForRow(0)->geometry().top(), 120);
  EXPECT_EQ(f.list.contentHeight(), 120 + 1000 * 50 - kSpacing + 30);
  f.scrollTo(f.list.verticalScrollBar()->maximum());
  EXPECT_EQ(footer->geometry().bottom() + 1, kViewHeight);
  EXPECT_EQ(f.list.cardForRow(999)->geometry().bottom() + 1, footer->geometry().top());
  // A header that grows moves the rows.
  header->setFixedHeight(150);
  f.scrollTo(0);
  ASSERT_TRUE(runUntil([&] { return f.list.cardForRow(0)->geometry().top() == 150; }));
}

TEST(CardList, PagesShowOnlyThePagesInView) {
  CardList::Layout layout;
  layout.mode = CardList::Mode::pages;
  Fixture f(layout);
  EXPECT_EQ(f.list.rowsWithCards(), std::make_pair(0, 0));
  EXPECT_EQ(f.list.cardForRow(0)->geometry(), QRect(0, 0, 300, kViewHeight));
  f.list.setStripOffset(499.5);
  EXPECT_EQ(f.list.rowsWithCards(), std::make_pair(499, 500));
  EXPECT_EQ(f.list.cardForRow(500)->geometry().left(), 150);
  f.list.scrollToRow(999);
  f.settle();
  EXPECT_EQ(f.list.rowsWithCards(), std::make_pair(999, 999));
  EXPECT_LE(f.builds, 2);
}

}  // namespace
