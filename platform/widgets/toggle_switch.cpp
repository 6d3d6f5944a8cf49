/*
 * Draws a switch of fixed size from the checked state and focus that QAbstractButton keeps, with
 * the colours in look_.
 */
#include "toggle_switch.h"

#include <QPainter>

namespace {

constexpr int kSwitchWidth = 46;
constexpr int kSwitchHeight = 26;

}  // namespace

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent) {
  setCheckable(true);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  look_ = {palette().color(QPalette::Highlight), Qt::white, QColor(0x9E, 0x9E, 0x9E, 0x80),
           Qt::white};
}

void ToggleSwitch::setLook(const Look& look) {
  look_ = look;
  update();
}

QSize ToggleSwitch::sizeHint() const {
  return {kSwitchWidth, kSwitchHeight};
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Centred vertically if the widget is taller than the hint, but kept at the left edge.
  const QRectF track =
      QRectF(0, 0, kSwitchWidth, kSwitchHeight).translated(0, (height() - kSwitchHeight) / 2.0);
  // The outline appears only with keyboard focus, darkened from the on colour in both states.
  painter.setPen(hasFocus() ? QPen(look_.onTrack.darker(130), 1.5) : QPen(Qt::NoPen));
  painter.setBrush(isChecked() ? look_.onTrack : look_.offTrack);
  painter.drawRoundedRect(track, kSwitchHeight / 2.0, kSwitchHeight / 2.0);
  const qreal side = kSwitchHeight - 6;
  // The thumb is 20 wide with a margin of 3, so x is 3 when off and 46 - 20 - 3 = 23 when on.
  const qreal x = isChecked() ? track.right() - side - 3 : track.left() + 3;
  painter.setPen(QPen(QColor(0, 0, 0, 40), 1));
  painter.setBrush(isChecked() ? look_.onThumb : look_.offThumb);
  painter.drawEllipse(QRectF(x, track.top() + 3, side, side));
}
