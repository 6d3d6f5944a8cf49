#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

// The drawn stand-in of a person without a photo: a round `ground` with a
// head and shoulders in `figure`, filling the circle inside `box` (never
// stretched out of round).
void paintPersonPlaceholder(QPainter& painter,
                            const QRectF& box,
                            const QColor& ground,
                            const QColor& figure);
