// The staggered grid's placement and the line breaking of the texts its cards
// measure once and break again at every width.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "widgets/staggered_layout.h"
#include "widgets/wrapped_lines.h"

namespace {

// Feeds hand-worked cases to the two layout helpers. placeStaggered turns card heights, a column
// count and a gap into a column and a top per card and one total height; WrappedLines turns a text
// and a font into a height for a given width. The second test then paints a text and scans the
// pixels, so that drawing is held to the same line breaks as measuring.
TEST(StaggeredPlacementTest, EachCardGoesIntoTheShortestColumnTheLeftmostOnATie) {
  const struct {
    const char* name;
    std::vector<int> heights;
    int columns;
    std::vector<int> column;
    std::vector<int> top;
    int height;
  } cases[] = {
      {"none", {}, 2, {}, {}, 0},
      {"equal heights alternate", {50, 50, 50}, 2, {0, 1, 0}, {0, 0, 60}, 110},
      {"a tall first card", {200, 40, 40, 40}, 2, {0, 1, 1, 1}, {0, 0, 50, 100}, 200},
      {"a tie after uneven cards goes left", {30, 70, 30}, 2, {0, 1, 0}, {0, 0, 40}, 70},
      {"one column stacks", {10, 20}, 1, {0, 0}, {0, 20}, 40},
  };
  for (const auto& each : cases) {
    // The gap of 10 lies between cards, not after the last: three cards of 50 in two columns give
    // 50 + 10 + 50 = 110.
    const StaggeredPlacement placed = placeStaggered(each.heights, each.columns, 10);
    EXPECT_EQ(placed.column, each.column) << each.name;
    EXPECT_EQ(placed.top, each.top) << each.name;
    EXPECT_EQ(placed.height, each.height) << each.name;
  }
}

TEST(WrappedLinesTest, BreaksAtSpacesBetweenCharactersOfALongWordAndAtNewlines) {
  QFont font;
  font.setPixelSize(14);
  const QFontMetrics metrics(font);
  const int line = metrics.height();
  // Widths are measured with the font in use, so the breaks hold whichever font the machine
  // supplies.
  const int pair = metrics.horizontalAdvance("alpha beta");
  const struct {
    const char* name;
    const char* text;
    int width;
    int lines;
  } cases[] = {
      {"empty", "", 100, 0},
      {"fits", "alpha beta", pair, 1},
      {"one pixel short breaks at the space", "alpha beta", pair - 1, 2},
      {"spaces at the end take no room", "alpha beta   ", pair, 1},
      {"a word wider than the line", "abcdefghijklmnop", metrics.horizontalAdvance("abcdefghij"),
       2},
      {"a newline always breaks", "alpha\nbeta", 1000, 2},
      {"an empty last line after a newline", "alpha\n", 1000, 2},
      {"three words on two lines", "alpha beta gamma", pair, 2},
  };
  for (const auto& each : cases) {
    const WrappedLines wrapped(QString::fromUtf8(each.text), font);
    EXPECT_EQ(wrapped.height(each.width), each.lines * line) << each.name;
  }
  // The lines drawn are the lines measured: nothing below the measured height.
  const WrappedLines wrapped("alpha beta gamma delta", font);
  // The image is far higher than the text needs, which leaves rows where a surplus line would
  // show.
  QImage image(pair, 10 * line, QImage::Format_ARGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setPen(Qt::black);
    wrapped.draw(painter, QPointF(0, 0), pair);
  }
  bool inkBelow = false;
  for (int y = wrapped.height(pair) + 1; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Opaque white is the background, so a pixel of another value is ink.
      inkBelow = inkBelow || image.pixel(x, y) != 0xFFFFFFFFu;
    }
  }
  EXPECT_FALSE(inkBelow);
}

}  // namespace
