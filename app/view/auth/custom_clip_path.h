#pragma once

#include <QPainterPath>
#include <QSizeF>

// The outline of the sign-up header, from the header's size: the left, top and
// right edges of the box, and a lower edge that is a wave of two quadratic
// curves through the middle at three quarters of the height, bulging up over
// the left half and down over the right half.
class CustomClipPath {
 public:
  QPainterPath getClip(const QSizeF& size) const;
};
