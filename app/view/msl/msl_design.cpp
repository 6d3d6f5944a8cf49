/*
 * Builds a dashboard tile from two labels over a card that the tile paints itself. restyle() gives
 * the labels their theme colours and paintEvent() draws the card; both ask Appearance for the
 * current theme, so a theme change needs only restyle(), which ends by requesting a repaint. A
 * left click released on the tile opens its route through the root Navigator.
 */
#include "view/msl/msl_design.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "state/async.h"
#include "state/navigator.h"
#include "widgets/plain_text.h"

namespace {

constexpr int kMslTileIconSize = 50;

QColor tileFill(bool dark) {
  return dark ? AppTheme::darkMode().cardColor : AppColor::peach;
}

}  // namespace

MSLDesign::MSLDesign(const FontGlyph& icon,
                     const QString& title,
                     const QString& route,
                     QWidget* parent)
    : QFrame(parent), icon_(icon), title_(title), route_(route) {
  setObjectName(QStringLiteral("mslTile"));
  setProperty("tileTitle", title);
  setFixedSize(kSide, kSide);
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(title);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(10, 18, 10, 14);
  column->setSpacing(10);
  picture_ = new QLabel(this);
  picture_->setAlignment(Qt::AlignCenter);
  picture_->setFixedHeight(kMslTileIconSize);
  label_ = new PlainLabel(title, this);
  label_->setObjectName(QStringLiteral("tileTitle"));
  label_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label_->setWordWrap(true);
  column->addWidget(picture_);
  column->addWidget(label_, 1);
  restyle();
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] { restyle(); });
}

void MSLDesign::restyle() {
  const bool dark = Appearance::instance().isDark();
  const QColor ink = dark ? AppColor::peach : QColor(Qt::black);
  // The pixmap has its colour baked in, so a new theme has to render it again; a repaint alone
  // would keep the old ink.
  picture_->setPixmap(glyphPixmap(icon_, ink, kMslTileIconSize));
  TextStyle style = fontStyle15Bold();
  style.color = dark ? AppTheme::current().onSurface : QColor(Qt::black);
  style.applyTo(label_);
  update();
}

void MSLDesign::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const bool dark = Appearance::instance().isDark();
  // The inset keeps the antialiased outline from being clipped at the widget's edge: a tile of 150
  // by 150 gets a card of 148 by 147, from (1, 1) to (149, 148).
  const QRectF card = QRectF(rect()).adjusted(1, 1, -1, -2);
  QPainterPath path;
  path.addRoundedRect(card, 16, 16);
  const QColor fill = tileFill(dark);
  painter.fillPath(path, fill);
  painter.setPen(QPen(dark ? fill.lighter(135) : fill.darker(110), 1));
  painter.drawPath(path);
}

void MSLDesign::mouseReleaseEvent(QMouseEvent* event) {
  // Qt sends the release to the widget that was pressed even when the pointer has left it, so the
  // position check lets a user cancel by dragging off the tile.
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) {
    return;
  }
  if (Navigator* navigator = Navigator::root()) {
    detach(navigator->open(route_));
  }
}
