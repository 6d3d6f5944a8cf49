#pragma once

#include <QEvent>
#include <QSize>

class QAbstractScrollArea;
class QWidget;

// Room after the end of a scrolling view for the widgets that float over it
// (a floating action button at a screen's bottom corner), so that its last
// rows and columns, and the end of its horizontal scroll bar, can be scrolled
// out from under them; without it the last cells of a grid and the last line
// of a card stay covered whatever the user does.
//
// A floating widget is registered once; the scrolling pieces (card list, data
// grid, calendar lists) ask for their room whenever they set their scroll
// ranges, and are told to set them again (trailingRoomEvent()) when a
// floating widget moves, changes size, shows or hides. A plain QScrollArea
// over a resizable widget gets the room as a bottom margin of that widget,
// and a plain item view that scrolls by pixels a longer vertical range.
// UI thread only.

// Registers `floating`; it is forgotten when it goes.
void keepRoomUnder(QWidget* floating);

// The room `area` keeps after its content now: from the top (left) edge of
// the floating widgets that lie over its viewport to the viewport's bottom
// (right) edge, and a small gap; an empty size when none lies over it.
QSize trailingRoom(const QAbstractScrollArea* area);

// Sent, ignored, to a scrolling view whose room may have changed; a view
// that keeps the room itself accepts it.
QEvent::Type trailingRoomEvent();

// A scroll bar's maximum for `content` pixels in a viewport of `viewport`
// with `room` kept after the content. `always`: the room is kept even when
// the content fits without it (rows, whose last one may lie under the
// button); otherwise only when the content scrolls already (columns, which
// would gain a scroll bar for nothing).
int maximumWithRoom(int content, int viewport, int room, bool always = true);
