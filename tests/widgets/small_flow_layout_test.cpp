// Tiles of 100 x 80 with 8 between them, in rows centred in the width given.
#include <gtest/gtest.h>

#include <QWidget>
#include <vector>

#include "widgets/flow_layout.h"

namespace {

constexpr int kTiles = 5;

struct Host {
  QWidget widget;
  FlowLayout* layout = new FlowLayout(&widget, 8, 8);
  std::vector<QWidget*> tiles;

  Host() {
    for (int i = 0; i < kTiles; ++i) {
      auto* tile = new QWidget(&widget);
      tile->setFixedSize(100, 80);
      layout->addWidget(tile);
      tiles.push_back(tile);
    }
  }

  void arrange(int width) {
    layout->setGeometry(QRect(0, 0, width, layout->heightForWidth(width)));
  }
};

struct Case {
  int width;
  int height;
  std::vector<QPoint> places;  // top-left of each tile
};

TEST(FlowLayout, WrapsAndCentresEachRow) {
  const Case cases[] = {
      // 3 fit (316): the row is centred, the last row of 2 too.
      {330, 168, {{7, 0}, {115, 0}, {223, 0}, {61, 88}, {169, 88}}},
      // Exactly 3 wide.
      {316, 168, {{0, 0}, {108, 0}, {216, 0}, {54, 88}, {162, 88}}},
      // One pixel short of 3: rows of 2, 2 and a lone tile in the middle.
      {315, 256, {{53, 0}, {161, 0}, {53, 88}, {161, 88}, {107, 176}}},
      // Narrower than a tile: one a row, from the start.
      {90, 432, {{0, 0}, {0, 88}, {0, 176}, {0, 264}, {0, 352}}},
      // Wide: a single row.
      {1000, 80, {{234, 0}, {342, 0}, {450, 0}, {558, 0}, {666, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    Host host;
    EXPECT_EQ(host.layout->heightForWidth(c.width), c.height);
    host.arrange(c.width);
    for (int i = 0; i < kTiles; ++i) {
      EXPECT_EQ(host.tiles[i]->geometry(), QRect(c.places[i], QSize(100, 80))) << "tile " << i;
    }
  }
}

TEST(FlowLayout, HiddenTileTakesNoRoom) {
  Host host;
  host.tiles[1]->hide();
  EXPECT_EQ(host.layout->heightForWidth(330), 168);
  host.arrange(330);
  EXPECT_EQ(host.tiles[0]->pos(), QPoint(7, 0));
  EXPECT_EQ(host.tiles[2]->pos(), QPoint(115, 0));
  EXPECT_EQ(host.tiles[3]->pos(), QPoint(223, 0));
  EXPECT_EQ(host.tiles[4]->pos(), QPoint(115, 88));
}

TEST(FlowLayout, SpacingAndMarginsCount) {
  Host host;
  host.layout->setSpacing(20);
  host.layout->setContentsMargins(10, 5, 10, 5);
  // 330 less the margins leaves 310: two tiles (220) a row, centred.
  EXPECT_EQ(host.layout->heightForWidth(330), 5 + 3 * 80 + 2 * 20 + 5);
  host.arrange(330);
  EXPECT_EQ(host.tiles[0]->pos(), QPoint(10 + 45, 5));
  EXPECT_EQ(host.tiles[1]->pos(), QPoint(10 + 45 + 120, 5));
  EXPECT_EQ(host.tiles[4]->pos(), QPoint(10 + 105, 5 + 2 * 100));
}

TEST(FlowLayout, RightToLeftStartsAtTheRight) {
  Host host;
  host.widget.setLayoutDirection(Qt::RightToLeft);
  host.arrange(330);
  EXPECT_EQ(host.tiles[0]->pos(), QPoint(223, 0));
  EXPECT_EQ(host.tiles[2]->pos(), QPoint(7, 0));
  EXPECT_EQ(host.tiles[3]->pos(), QPoint(169, 88));
}

TEST(FlowLayout, GivesTheWidgetItsHeightForWidth) {
  Host host;
  EXPECT_TRUE(host.widget.hasHeightForWidth());
  EXPECT_EQ(host.widget.heightForWidth(330), 168);
  EXPECT_EQ(host.layout->minimumSize(), QSize(100, 80));
}

}  // namespace
