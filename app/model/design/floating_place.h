#pragma once

class QWidget;

// Keeps `button` (a floating action button) at the bottom right corner of its
// parent, `margin` from both edges and above the parent's other children,
// whenever the parent is resized or shown; the lists and grids under it keep
// room after their last row and column (widgets/trailing_room.h). The keeper
// is a child of the button and goes with it.
void floatAtBottomRight(QWidget* button, int margin = 16);
// The same at the bottom left corner.
void floatAtBottomLeft(QWidget* button, int margin = 16);
// The same at the bottom centre.
void floatAtBottomCentre(QWidget* button, int margin = 16);
