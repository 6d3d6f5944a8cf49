#pragma once

#include <QColor>
#include <QRectF>

class QPainter;
class QWidget;

// A rounded card with a soft elevation: `rings` faint outlines, each a little
// wider and lower than the one before, under the rounded fill.
struct ElevatedCard {
  QRectF card;  // in the widget's coordinates
  qreal radius = 4;
  int rings = 4;
  int firstAlpha = 34;  // ring i (from 1) has the alpha firstAlpha - alphaStep * i
  int alphaStep = 7;
  QColor fill;
};

// Paints `look` on `widget` from a pixmap kept per size, look and device
// pixel ratio: a list of like cards repaints by copying one picture instead of
// rasterising its paths for every card. UI thread only.
void paintElevatedCard(QPainter& painter, const QWidget& widget, const ElevatedCard& look);
