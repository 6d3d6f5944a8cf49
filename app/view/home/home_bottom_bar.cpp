#include "view/home/home_bottom_bar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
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
  if (index == selected_ && !pill_.isNull()) {
    return;
  }
  selected_ = index;
  restyle();
  const QRect target = pillFor(index);
  if (pill_.isNull() || !isVisible()) {
    pill_ = target;
    update();
    return;
  }
  slide_.stop();
  slide_.setStartValue(pill_);
  slide_.setEndValue(target);
  slide_.start();
}

void HomeBottomBar::setPill(const QRect& pill) {
  pill_ = pill;
  update();
}

void HomeBottomBar::resizeEvent(QResizeEvent*) {
  slide_.stop();
  pill_ = pillFor(selected_);
}

void HomeBottomBar::showEvent(QShowEvent*) {
  pill_ = pillFor(selected_);
}

void HomeBottomBar::restyle() {
  const bool dark = Appearance::instance().isDark();
  const QColor idle = dark ? QColor::fromRgba(0xFFB0B0B0) : QColor::fromRgba(0xFF6B6B6B);
  for (int i = 0; i < buttons_.size(); ++i) {
    const bool chosen = i == selected_;
    const QColor ink = chosen ? QColor(Qt::black) : idle;
    buttons_[i]->setIcon(glyphIcon(items_[i].icon, ink, kIconSize));
    buttons_[i]->setStyleSheet(
        QStringLiteral("QToolButton { border: none; background: transparent; color: %1;"
                       " font-family: \"Ubuntu\"; font-size: 12px; font-weight: %2; padding: 4px; }"
                       "QToolButton:hover { color: %3; }")
            .arg(ink.name(), chosen ? QStringLiteral("700") : QStringLiteral("500"),
                 chosen ? ink.name() : (dark ? AppColor::peach : QColor(Qt::black)).name()));
  }
  update();
}

void HomeBottomBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const bool dark = Appearance::instance().isDark();
  const QRectF bar = rect();
  QPainterPath path;
  path.addRoundedRect(bar.adjusted(0, 0, 0, 24), 24, 24);
  painter.fillPath(path, dark ? QColor::fromRgba(0xFF1C1C1C) : QColor(Qt::white));
  // A hairline along the top edge sets the bar off from the page.
  painter.setPen(QPen(dark ? QColor(255, 255, 255, 28) : QColor(0, 0, 0, 22), 1));
  painter.drawLine(QPointF(24, 0.5), QPointF(bar.width() - 24, 0.5));
  if (!pill_.isNull()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColor::peach);
    painter.drawRoundedRect(QRectF(pill_), 18, 18);
  }
}
