#pragma once

#include <QColor>
#include <QRect>

class QListView;
class QPainter;
class QWidget;

// The pieces shared by the lists laid over a window under a field (drop-downs,
// type-ahead suggestions): a rounded card with a soft shadow in a margin of
// `shadow` pixels, placed under the field or, without room, above it.

// The popup's geometry in `window` for a card of `height` (shadow margins
// included): under `anchor`, or above it when there is more room there; the
// height shrinks to the room there is. Above the field the room ends at the
// lowest bar marked by keepPopupsBelow among the field's ancestors' children.
QRect popupCardGeometry(const QWidget* anchor, const QWidget* window, int height, int shadow);

// Marks `bar` (a screen's app bar) as what no popup of a field under it covers.
void keepPopupsBelow(QWidget* bar);

// Paints the card filling `rect` less the shadow margin. A few widening
// outlines stand for the shadow: a blur effect would cost a frame's time on
// every keystroke.
void paintPopupCard(QPainter& painter, const QRect& rect, int shadow, int radius, QColor fill);

// Makes a list fit the card: no frame, no focus (the field keeps it), hover
// tracking, per-pixel scrolling, no horizontal bar, drawn on the card.
void preparePopupList(QListView* list);
