#pragma once

class QWidget;

// Keeps `button` (a floating action button) at the bottom right corner of its
// parent, `margin` from both edges and above the parent's other children,
// whenever the parent is resized or shown. The keeper is a child of the
// button and goes with it.
void floatAtBottomRight(QWidget* button, int margin = 16);

// The same, centred horizontally at the bottom, `margin` above the edge.
void floatAtBottomCentre(QWidget* button, int margin = 16);
