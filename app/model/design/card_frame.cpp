#include "model/design/card_frame.h"

#include <QPainter>
#include <QPainterPath>

#include "model/theme/apptheme.h"
#include "state/appearance.h"

CardFrame::CardFrame(QWidget* parent) : QFrame(parent) {
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] { update(); });
}

void CardFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const AppTheme& theme = AppTheme::current();
  QPainterPath card;
  card.addRoundedRect(QRectF(rect()).adjusted(4, 4, -4, -4), 12, 12);
  painter.setPen(QPen(QColor(0, 0, 0, theme.dark ? 90 : 30), 1));
  painter.setBrush(theme.cardColor);
  painter.drawPath(card);
}
