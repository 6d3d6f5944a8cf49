// The refresh wrapper around a long scrolling page: F5, the wheel and a drag
// past the top refresh, once at a time.
#include <gtest/gtest.h>
#include <qcoro/qcorosignal.h>

#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "gate.h"
#include "thumb_drag.h"
#include "wait.h"
#include "widgets/refresh_wrapper.h"

namespace {

// A window with a long scrolling page (a field and a tall tile at its top) in
// the wrapper, whose refresh waits for the gate.
class Page {
 public:
  Page() {
    auto* page = new QWidget;
    page->setFixedHeight(3000);
    auto* column = new QVBoxLayout(page);
    field_ = new QLineEdit(page);
    button_ = new QPushButton(QStringLiteral("Tile"), page);
    button_->setFixedHeight(200);
    column->addWidget(field_);
    column->addWidget(button_);
    column->addStretch(1);
    QObject::connect(button_, &QPushButton::clicked, [this] { ++clicks_; });
    area_ = new QScrollArea;
    area_->setWidget(page);
    wrapper_ = new RefreshWrapper(area_, &window_);
    wrapper_->setAction([this] {
      ++runs_;
      return waitFor(&gate_);
    });
    auto* layout = new QVBoxLayout(&window_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(wrapper_);
    window_.resize(400, 400);
    window_.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window_));
  }

  QWidget* viewport() const { return area_->viewport(); }

  // A wheel turned by `steps` notches (positive: upwards), as the system sends it.
  void wheel(int steps) {
    const QPointF at(200, 200);
    QWheelEvent event(at, viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120 * steps),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    // notify() keeps the event spontaneous, so it travels up as the system's would.
    qApp->notify(viewport(), &event);
  }

  // A drag with the left button from `from` in `target` down by `distance`.
  void drag(QWidget* target, QPoint from, int distance) {
    QTest::mousePress(target, Qt::LeftButton, {}, from);
    for (int moved = 10; moved <= distance; moved += 10) {
      QTest::mouseMove(target, from + QPoint(0, moved));
    }
    QTest::mouseRelease(target, Qt::LeftButton, {}, from + QPoint(0, distance));
  }

  void finishRefresh() {
    emit gate_.opened();
    EXPECT_TRUE(runUntil([this] { return !wrapper_->isRefreshing(); }));
  }

  QWidget window_;
  QScrollArea* area_{};
  QLineEdit* field_{};
  QPushButton* button_{};
  RefreshWrapper* wrapper_{};
  Gate gate_;
  int runs_ = 0;
  int clicks_ = 0;
};

class RefreshWrapperTest : public ::testing::Test, public Page {};

TEST_F(RefreshWrapperTest, F5RefreshesOnceAtATime) {
  QSignalSpy started(wrapper_, &RefreshWrapper::refreshStarted);
  QSignalSpy finished(wrapper_, &RefreshWrapper::refreshFinished);
  field_->setFocus();
  QTest::keyClick(field_, Qt::Key_F5);
  EXPECT_EQ(runs_, 1);
  EXPECT_TRUE(wrapper_->isRefreshing());
  EXPECT_TRUE(wrapper_->findChild<QWidget*>(QStringLiteral("refreshIndicator"))->isVisible());

  QTest::keyClick(field_, Qt::Key_F5);
  EXPECT_FALSE(wrapper_->refresh());
  EXPECT_EQ(runs_, 1);

  finishRefresh();
  EXPECT_EQ(started.count(), 1);
  EXPECT_EQ(finished.count(), 1);
  EXPECT_FALSE(wrapper_->findChild<QWidget*>(QStringLiteral("refreshIndicator"))->isVisible());
  QTest::keyClick(field_, Qt::Key_F5);
  EXPECT_EQ(runs_, 2);
  finishRefresh();
}

TEST(RefreshWrapper, WheelPastTheTop) {
  struct Case {
    const char* name;
    int scrolledTo;  // the scroll bar's value before the wheel turns
    std::vector<int> steps;
    int runs;
  };
  const Case cases[] = {
      {"three steps up at the top", 0, {1, 1, 1}, 1},
      {"one turn of three steps", 0, {3}, 1},
      {"two steps are not enough", 0, {1, 1}, 0},
      {"downwards never", 0, {-1, -1, -1, -1}, 0},
      {"a step down scrolls the page, the step up only back", 0, {1, 1, -1, 1}, 0},
      {"the steps that scroll the page up do not count", 2000, {1, 1, 1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Page page;
    page.area_->verticalScrollBar()->setValue(c.scrolledTo);
    for (int step : c.steps) {
      page.wheel(step);
    }
    EXPECT_EQ(page.runs_, c.runs);
    EXPECT_EQ(page.wrapper_->isRefreshing(), c.runs == 1);
  }
}

TEST_F(RefreshWrapperTest, WheelWhileRefreshingStartsNothing) {
  ASSERT_TRUE(wrapper_->refresh());
  wheel(3);
  wheel(3);
  EXPECT_EQ(runs_, 1);
  finishRefresh();
}

TEST(RefreshWrapper, DragDownFromTheTop) {
  enum class From { page, tile };
  struct Case {
    const char* name;
    int scrolledTo;
    From from;
    int distance;
    int runs;
  };
  const Case cases[] = {
      {"far enough on the page", 0, From::page, 100, 1},
      {"far enough, starting on a tile", 0, From::tile, 100, 1},
      {"too short", 0, From::page, 50, 0},
      {"the page is not at its top", 1000, From::page, 150, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Page page;
    page.area_->verticalScrollBar()->setValue(c.scrolledTo);
    if (c.from == From::tile) {
      page.drag(page.button_, {50, 50}, c.distance);
    } else {
      page.drag(page.viewport(), {200, 300}, c.distance);
    }
    EXPECT_EQ(page.runs_, c.runs);
    EXPECT_EQ(page.wrapper_->pullDistance(), 0);
    // A pull is no press: the tile it started on is not clicked.
    EXPECT_EQ(page.clicks_, 0);
    EXPECT_FALSE(page.button_->isDown());
  }
}

// The page's scroll bar at the top: its thumb dragged down and a press in its
// track dragged down scroll the page and never pull.
TEST(RefreshWrapper, TheScrollBarScrollsAndNeverPulls) {
  for (const bool onThumb : {true, false}) {
    SCOPED_TRACE(onThumb ? "thumb" : "track");
    Page page;
    QScrollBar* bar = page.area_->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    const QRect thumb = thumb_drag::thumbRect(bar);
    const QPoint from = onThumb ? thumb.center() : QPoint(thumb.center().x(), thumb.bottom() + 20);
    page.drag(bar, from, 150);
    EXPECT_EQ(page.runs_, 0);
    EXPECT_EQ(page.wrapper_->pullDistance(), 0);
    EXPECT_GT(bar->value(), 0);
  }
}

TEST_F(RefreshWrapperTest, ClickStaysAClick) {
  QTest::mouseClick(button_, Qt::LeftButton);
  EXPECT_EQ(clicks_, 1);
  EXPECT_EQ(runs_, 0);
}

TEST_F(RefreshWrapperTest, DragWhileRefreshingStartsNothing) {
  ASSERT_TRUE(wrapper_->refresh());
  drag(viewport(), {200, 300}, 150);
  EXPECT_EQ(runs_, 1);
  finishRefresh();
}

TEST_F(RefreshWrapperTest, FailedRefreshEndsAndAllowsTheNext) {
  wrapper_->setAction([this]() -> QCoro::Task<> {
    ++runs_;
    throw std::runtime_error("refresh failed");
  });
  QSignalSpy finished(wrapper_, &RefreshWrapper::refreshFinished);
  EXPECT_TRUE(wrapper_->refresh());
  ASSERT_TRUE(runUntil([&] { return finished.count() == 1; }));
  EXPECT_FALSE(wrapper_->isRefreshing());
  EXPECT_TRUE(wrapper_->refresh());
  EXPECT_EQ(runs_, 2);
}

TEST_F(RefreshWrapperTest, ActionMayOutliveTheWrapper) {
  ASSERT_TRUE(wrapper_->refresh());
  delete wrapper_;
  wrapper_ = nullptr;
  emit gate_.opened();  // the refresh ends after its wrapper has gone
  EXPECT_EQ(runs_, 1);
}

}  // namespace
