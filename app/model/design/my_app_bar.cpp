/*
 * Draws the bar at the top of a screen and runs its navigation. The constructor lays out the
 * leading button, the title, the actions and an optional bottom widget, then pads the lighter
 * side. restyle() and resizeEvent() both end in elideTitle(), which cuts afresh from the full
 * title in text_, so a bar that grows shows more of it again. Clicks go to a Navigator looked up
 * at that moment.
 */
#include "my_app_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/theme/app_icons.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "state/async.h"
#include "state/navigator.h"
#include "widgets/plain_text.h"
#include "widgets/popup_card.h"

namespace {

constexpr int kIconSize = 30;
constexpr int kRadius = 30;

QToolButton* iconButton(const char* name, const QString& tip, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setToolTip(tip);
  button->setAutoRaise(true);
  button->setCursor(Qt::PointingHandCursor);
  button->setIconSize(QSize(kIconSize, kIconSize));
  // 30 + 18 makes a 48 square, and the 24 corner radius below is half of that, so the hover fill
  // is a circle; change them together.
  button->setFixedSize(kIconSize + 18, kIconSize + 18);
  button->setStyleSheet(
      QStringLiteral("QToolButton { border: none; border-radius: 24px; }"
                     "QToolButton:hover { background: rgba(0,0,0,0.06); }"
                     "QToolButton:pressed { background: rgba(0,0,0,0.12); }"));
  return button;
}

// Takes the nearest Navigator at or above the widget, so a bar inside a nested one goes back
// there. The fallback to the root may be null, which the caller checks.
Navigator* navigatorOf(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    if (auto* navigator = qobject_cast<Navigator*>(w)) {
      return navigator;
    }
  }
  return Navigator::root();
}

}  // namespace

MyAppBar::MyAppBar(const QString& title,
                   bool isBack,
                   std::optional<QList<QWidget*>> actions,
                   QWidget* bottom,
                   double height,
                   QWidget* parent)
    : QWidget(parent), text_(title), isBack_(isBack), height_(qRound(height)) {
  setObjectName(QStringLiteral("myAppBar"));
  // A list that opens above a field lower down never covers the title.
  keepPopupsBelow(this);
  setFixedHeight(height_);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, bottom ? 0 : 6);
  column->setSpacing(0);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(10, 0, 10, 0);
  row->setSpacing(4);
  column->addLayout(row, 1);

  leading_ = iconButton("appBarLeading", isBack ? tr("Back") : tr("Home"), this);
  connect(leading_, &QToolButton::clicked, this, &MyAppBar::goBack);
  row->addWidget(leading_, 0, Qt::AlignVCenter);

  title_ = new PlainLabel(this);
  title_->setObjectName(QStringLiteral("appBarTitle"));
  title_->setAlignment(Qt::AlignCenter);
  // Ignored keeps the text's width out of the layout: a long title cannot widen the bar, and
  // cutting the text does not change the room it was cut for.
  title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  row->addWidget(title_, 1);

  auto* trailing = new QHBoxLayout;
  trailing->setSpacing(2);
  if (actions) {
    actions_ = *actions;
  } else {
    home_ = iconButton("appBarHome", tr("Home"), this);
    connect(home_, &QToolButton::clicked, this, [] {
      if (Navigator* root = Navigator::root()) {
        root->replaceAll(QStringLiteral("/home"));
      }
    });
    actions_ = {home_};
  }
  for (QWidget* action : actions_) {
    action->setParent(this);
    trailing->addWidget(action, 0, Qt::AlignVCenter);
  }
  // The title stays centred on the bar: the side with less in it is padded.
  auto* leftPad = new QWidget(this);
  auto* rightPad = new QWidget(this);
  leftPad->setFixedWidth(0);
  rightPad->setFixedWidth(0);
  // Index 1 is between the leading button and the title, which moves to index 2.
  row->insertWidget(1, leftPad);
  row->addLayout(trailing);
  row->addWidget(rightPad);
  const int leadWidth = leading_->width();
  const int trailWidth = trailing->sizeHint().width();
  // The leading button is 48 wide. One home button matches it and needs no padding; two such
  // buttons with the spacing of 2 take 98, so the left pad gets 50; an empty list takes 0, so the
  // right pad gets 48.
  if (trailWidth < leadWidth) {
    rightPad->setFixedWidth(leadWidth - trailWidth);
  } else {
    leftPad->setFixedWidth(trailWidth - leadWidth);
  }

  if (bottom) {
    bottom->setParent(this);
    column->addWidget(bottom);
  }
  restyle();
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] { restyle(); });
}

QSize MyAppBar::sizeHint() const {
  return {QWidget::sizeHint().width(), height_};
}

void MyAppBar::goBack() {
  Navigator* navigator = navigatorOf(this);
  if (isBack_) {
    if (navigator) {
      navigator->back();
    }
  } else if (Navigator* root = Navigator::root()) {
    root->replaceAll(QStringLiteral("/home"));
  }
}

void MyAppBar::restyle() {
  const bool dark = Appearance::instance().isDark();
  const QColor icon = dark ? AppColor::peach : QColor(Qt::black);
  leading_->setIcon(glyphIcon(AppIcons::circleLeft(), icon, kIconSize));
  // Null when the caller gave its own actions, whose icons are not redrawn here.
  if (home_) {
    home_->setIcon(glyphIcon(AppIcons::house(), icon, kIconSize));
  }
  fontStyleForAppbar().applyTo(title_);
  // Must follow the font change, because the cut is measured with the label's font metrics.
  elideTitle();
  update();
}

void MyAppBar::elideTitle() {
  const int room = qMax(0, title_->width());
  title_->setText(title_->fontMetrics().elidedText(text_, Qt::ElideRight, room));
  // The full title appears as a tooltip only when the shown text was cut.
  title_->setToolTip(title_->text() == text_ ? QString() : plainToolTip(text_));
}

void MyAppBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  elideTitle();
}

void MyAppBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor background =
      Appearance::instance().isDark() ? AppColor::darkCanvas : AppColor::peach;
  const QRectF r = rect();
  QPainterPath path;
  path.moveTo(r.topLeft());
  path.lineTo(r.topRight());
  // The corner itself is the control point of each curve: on a bar 400 by 70 the right side runs
  // straight down to y 40, then bends to x 370 on the bottom edge.
  path.lineTo(r.right(), r.bottom() - kRadius);
  path.quadTo(r.bottomRight(), QPointF(r.right() - kRadius, r.bottom()));
  path.lineTo(r.left() + kRadius, r.bottom());
  path.quadTo(r.bottomLeft(), QPointF(r.left(), r.bottom() - kRadius));
  path.closeSubpath();
  painter.fillPath(path, background);
}
