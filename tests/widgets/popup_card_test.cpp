// Where the shared pop-up card of a field goes: under the field, or above it
// when there is more room there, never over a screen's app bar.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include "widgets/popup_card.h"

namespace {

constexpr int kShadow = 6;

// A window 600 high: a bar 70 high on top, then a body whose field sits at `fieldTop`.
struct Screen {
  QWidget window;
  QWidget* bar;
  QWidget* body;
  QLineEdit* field;

  explicit Screen(int fieldTop, bool marked = true) {
    window.resize(400, 600);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    bar = new QWidget;
    bar->setFixedHeight(70);
    if (marked) {
      keepPopupsBelow(bar);
    }
    body = new QWidget;
    column->addWidget(bar);
    column->addWidget(body, 1);
    field = new QLineEdit(body);
    field->setGeometry(20, fieldTop - 70, 300, 40);
    window.show();
  }
};

TEST(PopupCard, OpensUnderTheFieldOrAboveItButNeverOverTheAppBar) {
  const struct {
    const char* what;
    int fieldTop;
    int height;
    bool marked;
    int top;
    int shown;
  } cases[] = {
      // Room below: under the field, as high as asked.
      {"room below", 100, 300, true, 100 + 40 - kShadow + 3, 300},
      // A field near the bottom opens above, down to the bar's edge at most.
      {"shrinks to the room above", 520, 600, true, 70, 520 - 70 - 4 + kShadow},
      {"fits above", 520, 200, true, 520 - 200 + kShadow - 4, 200},
      // Without a bar the whole height above is room.
      {"no bar", 520, 600, false, 0, 520 - 4 + kShadow},
  };
  for (const auto& c : cases) {
    Screen screen(c.fieldTop, c.marked);
    const QRect place = popupCardGeometry(screen.field, &screen.window, c.height, kShadow);
    EXPECT_EQ(place.top(), c.top) << c.what;
    EXPECT_EQ(place.height(), c.shown) << c.what;
    EXPECT_EQ(place.left(), 20 - kShadow) << c.what;
    EXPECT_EQ(place.width(), 300 + 2 * kShadow) << c.what;
    if (c.marked) {
      EXPECT_GE(place.top() + kShadow, screen.bar->geometry().bottom() + 1) << c.what;
    }
  }
}

}  // namespace
