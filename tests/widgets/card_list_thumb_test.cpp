// The card list's scroll bar used with the mouse over 5,000 rows of their own
// heights, most of them never measured: its thumb dragged to the end and to
// the middle shows the rows there and stays under the pointer, also inside a
// pull-to-refresh wrapper at the top of the list; a click in its track pages.
#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <vector>

#include "thumb_drag.h"
#include "wait.h"
#include "widgets/card_list.h"
#include "widgets/refresh_wrapper.h"

namespace {

constexpr int kThumbRows = 5000;
constexpr int kThumbSpacing = 6;

// Row i is 40 to 120 high; the list starts from an estimate of 60.
int thumbRowHeight(int row) {
  return 40 + (row * 37 % 5) * 20;
}

struct ThumbFixture {
  QWidget window;
  CardList* list = nullptr;
  RefreshWrapper* wrapper = nullptr;
  int refreshes = 0;

  ThumbFixture() {
    CardList::Layout layout;
    layout.spacing = kThumbSpacing;
    layout.margins = {};
    layout.estimatedHeight = 60;
    layout.rowHeightOf = [](int row, int) { return thumbRowHeight(row); };
    list = new CardList(
        layout, [](QWidget* parent) { return new QLabel(parent); },
        [](QWidget* card, int row) { static_cast<QLabel*>(card)->setText(QString::number(row)); });
    wrapper = new RefreshWrapper(list, &window);
    wrapper->setAction([this]() -> QCoro::Task<> {
      ++refreshes;
      co_return;
    });
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(wrapper);
    window.resize(360, 600);
    list->setCount(kThumbRows);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  QScrollBar* bar() const { return list->verticalScrollBar(); }

  // The rows whose cards show in the view, top first.
  std::vector<int> rowsInView() const {
    std::vector<int> rows;
    const auto [first, last] = list->rowsWithCards();
    for (int row = first; row >= 0 && row <= last; ++row) {
      QWidget* card = list->cardForRow(row);
      if (card && card->geometry().intersects(list->viewport()->rect())) {
        rows.push_back(row);
      }
    }
    return rows;
  }

  // Every card in view shows its own row at its own height, each right
  // below the one before it.
  void expectRowsInPlace() const {
    const std::vector<int> rows = rowsInView();
    ASSERT_FALSE(rows.empty());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      auto* card = static_cast<QLabel*>(list->cardForRow(rows[i]));
      EXPECT_EQ(card->text(), QString::number(rows[i]));
      EXPECT_EQ(card->height(), thumbRowHeight(rows[i])) << rows[i];
      if (i > 0) {
        EXPECT_EQ(rows[i], rows[i - 1] + 1);
        EXPECT_EQ(card->y(),
                  list->cardForRow(rows[i - 1])->geometry().bottom() + 1 + kThumbSpacing);
      }
    }
  }

  // The thumb lies under the pointer's place `at` (bar coordinates) or
  // against the track's end it was pushed past.
  void expectThumbUnder(QPoint at) const {
    const QRect thumb = thumb_drag::thumbRect(bar());
    const QRect track = thumb_drag::trackRect(bar());
    const int y = std::clamp(at.y(), track.top(), track.bottom());
    EXPECT_LE(thumb.top() - 2, y) << thumb.top() << " " << y;
    EXPECT_GE(thumb.bottom() + 2, y) << thumb.bottom() << " " << y;
  }
};

TEST(CardListThumb, DraggedToTheEndShowsTheLastRowsAndStaysThere) {
  ThumbFixture f;
  ASSERT_TRUE(f.bar()->isVisible());
  const QPoint released = thumb_drag::dragThumb(f.bar(), 1.0);
  QApplication::processEvents();
  EXPECT_EQ(f.refreshes, 0);
  EXPECT_EQ(f.bar()->value(), f.bar()->maximum());
  f.expectRowsInPlace();
  const std::vector<int> rows = f.rowsInView();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.back(), kThumbRows - 1);
  // The last card ends at the view's bottom.
  QWidget* lastCard = f.list->cardForRow(kThumbRows - 1);
  ASSERT_NE(lastCard, nullptr);
  EXPECT_EQ(lastCard->geometry().bottom(), f.list->viewport()->height() - 1);
  f.expectThumbUnder(released);
}

TEST(CardListThumb, DraggedToTheMiddleShowsTheMiddleRows) {
  ThumbFixture f;
  // From the top (a pull there would take the drag) and from the end.
  for (const bool fromEnd : {false, true}) {
    SCOPED_TRACE(fromEnd ? "from the end" : "from the top");
    if (fromEnd) {
      thumb_drag::dragThumb(f.bar(), 1.0);
    }
    const QPoint released = thumb_drag::dragThumb(f.bar(), 0.5);
    QApplication::processEvents();
    EXPECT_EQ(f.refreshes, 0);
    f.expectRowsInPlace();
    const std::vector<int> rows = f.rowsInView();
    ASSERT_FALSE(rows.empty());
    // The middle of the range shows the middle of the rows, within a page.
    const int middle = (rows.front() + rows.back()) / 2;
    EXPECT_NEAR(middle, kThumbRows / 2, static_cast<int>(rows.size()) + 2) << rows.front();
    f.expectThumbUnder(released);
  }
}

TEST(CardListThumb, AClickInTheTrackPages) {
  ThumbFixture f;
  thumb_drag::dragThumb(f.bar(), 0.3);
  const auto bottomRow = [&f] {
    const std::vector<int> rows = f.rowsInView();
    return rows.back();
  };
  const int before = f.bar()->value();
  const int lastShown = bottomRow();
  thumb_drag::clickTrack(f.bar(), true);
  QApplication::processEvents();
  // A page further on: the row at the bottom is now at the top (or the one
  // after it, when the bottom edge fell in the gap below it).
  EXPECT_GT(f.bar()->value(), before);
  EXPECT_GE(f.rowsInView().front(), lastShown);
  EXPECT_LE(f.rowsInView().front(), lastShown + 1);
  f.expectRowsInPlace();

  const int firstShown = f.rowsInView().front();
  thumb_drag::clickTrack(f.bar(), false);
  QApplication::processEvents();
  EXPECT_LE(f.rowsInView().back(), firstShown);
  EXPECT_GE(f.rowsInView().back(), firstShown - 1);
  f.expectRowsInPlace();
  EXPECT_EQ(f.refreshes, 0);
}

}  // namespace
