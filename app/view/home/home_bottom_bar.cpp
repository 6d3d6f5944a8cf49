/*
 * Draws a rounded bar under a row of tool buttons and slides a highlight rectangle between them. A
 * click only reports its index through the callback; the highlight moves when setSelected is
 * called, which marks the old and new buttons and starts the animation. The animation writes the
 * `pill` property, whose setter repaints, and the buttons, being children, appear above the
 * painted pill. The rectangle derives from button geometry, so showing or resizing the bar places
 * it afresh.
 */
#include "view/home/home_bottom_bar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QToolButton>

#include "model/theme/apptheme.h"
#include "state/appearance.h"

namespace {

constexpr int kIconSize = 22;
constexpr int kPillWidth = 96;
constexpr int kPillHeight = 56;

}  // namespace

HomeBottomBar::HomeBottomBar(QList<Item> items, std::function<void(int)> onTap, QWidget* parent)
    : QWidget(parent), items_(std::move(items)), slide_(this, "pill") {
  setObjectName(QStringLiteral("homeBottomBar"));
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 8, 12, 8);
  row->setSpacing(0);
  for (int i = 0; i < items_.size(); ++i) {
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("tab ") + items_[i].label);
    button->setText(items_[i].label);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(kIconSize, kIconSize));
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoRaise(true);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(button, &QToolButton::clicked, this, [onTap, i] {
      if (onTap) {
        onTap(i);
      }
    });
    row->addWidget(button);
    buttons_ << button;
  }
  slide_.setDuration(280);
  slide_.setEasingCurve(QEasingCurve::OutCubic);
  restyle();
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] { restyle(); });
}

// Centres the pill on the button, at most 96 wide and 4 narrower than the cell: a cell of 80 gives
// 76, one of 120 gives 96. An index without a button gives a null rect, which paintEvent does not
// draw.
QRect HomeBottomBar::pillFor(int index) const {
  QToolButton* button = buttons_.value(index);
  if (!button) {
    return {};
  }
  const QRect cell = button->geometry();
  const int width = qMin(kPillWidth, cell.width() - 4);
  return {cell.center().x() - width / 2, (height() - kPillHeight) / 2, width, kPillHeight};
}

void HomeBottomBar::setSelected(int index) {
  // Once a pill exists, repeating the index does nothing, so a running slide is not restarted.
  if (index == selected_ && !pill_.isNull()) {
    return;
  }
  const int before = selected_;
  // Must change before the two calls below: markChosen compares with selected_, so the old button
  // is cleared and the new one set.
  selected_ = index;
  markChosen(before);
  markChosen(index);
  const QRect target = pillFor(index);
  if (pill_.isNull() || !isVisible()) {
    pill_ = target;
    update();
    return;
  }
  slide_.stop();
  // pill_ may be halfway through an earlier slide; starting there avoids a jump when the selection
  // changes quickly.
  slide_.setStartValue(pill_);
  slide_.setEndValue(target);
  slide_.start();
}

void HomeBottomBar::setPill(const QRect& pill) {
  pill_ = pill;
  update();
}

void HomeBottomBar::resizeEvent(QResizeEvent*) {
  // A running slide would go on writing rectangles computed for the old size.
  slide_.stop();
  pill_ = pillFor(selected_);
}

void HomeBottomBar::showEvent(QShowEvent*) {
  pill_ = pillFor(selected_);
}

QColor HomeBottomBar::inkOf(int index) const {
  if (index == selected_) {
    return Qt::black;
  }
  return Appearance::instance().isDark() ? QColor::fromRgba(0xFFB0B0B0)
                                         : QColor::fromRgba(0xFF6B6B6B);
}

void HomeBottomBar::restyle() {
  // One sheet for the bar, set per theme; a new selection only flips a property of two buttons
  // (a sheet per button, set at every tap, polished the whole bar each time).
  const bool dark = Appearance::instance().isDark();
  // While selected_ is a real index, -1 matches no selection and yields the idle grey.
  const QString idle = inkOf(-1).name();
  const QString hover = (dark ? AppColor::peach : QColor(Qt::black)).name();
  setStyleSheet(
      QStringLiteral("QToolButton { border: none; background: transparent; color: %1;"
                     " font-family: \"Ubuntu\"; font-size: 12px; font-weight: 500; padding: 4px; }"
                     "QToolButton:hover { color: %2; }"
                     "QToolButton[chosen=\"true\"], QToolButton[chosen=\"true\"]:hover"
                     " { color: #000000; font-weight: 700; }")
          .arg(idle, hover));
  for (int i = 0; i < buttons_.size(); ++i) {
    markChosen(i);
  }
  update();
}

void HomeBottomBar::markChosen(int index) {
  QToolButton* button = buttons_.value(index);
  if (!button) {
    return;
  }
  const bool chosen = index == selected_;
  button->setIcon(glyphIcon(items_[index].icon, inkOf(index), kIconSize));
  // Property selectors in a style sheet take effect on polishing, hence the unpolish and polish
  // after a change. An unset property reads as false, so idle buttons skip this at first.
  if (button->property("chosen").toBool() != chosen) {
    button->setProperty("chosen", chosen);
    button->style()->unpolish(button);
    button->style()->polish(button);
  }
}

void HomeBottomBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const bool dark = Appearance::instance().isDark();
  const QRectF bar = rect();
  QPainterPath path;
  // The shape reaches 24 below the widget, so its lower round corners are clipped and only the
  // upper ones show.
  path.addRoundedRect(bar.adjusted(0, 0, 0, 24), 24, 24);
  painter.fillPath(path, dark ? QColor::fromRgba(0xFF1C1C1C) : QColor(Qt::white));
  // A hairline along the top edge sets the bar off from the page.
  painter.setPen(QPen(dark ? QColor(255, 255, 255, 28) : QColor(0, 0, 0, 22), 1));
  // Runs between the corner curves; y 0.5 puts the 1-wide line exactly on the first pixel row.
  painter.drawLine(QPointF(24, 0.5), QPointF(bar.width() - 24, 0.5));
  if (!pill_.isNull()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColor::peach);
    painter.drawRoundedRect(QRectF(pill_), 18, 18);
  }
}
