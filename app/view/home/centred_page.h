#pragma once

#include <QMargins>

class QScrollArea;
class QVBoxLayout;
class QWidget;

// The scrolling pages of the home shell: one column of content, centred and
// at most a given width, so that wide windows do not stretch rows and cards.

// A column inside `page` (which takes `margins` around it), at most
// `maxWidth` wide; its layout has no margins and `spacing` between items. The
// column is the layout's parent widget.
QVBoxLayout* centredColumn(QWidget* page, const QMargins& margins, int maxWidth, int spacing);

// A frameless, vertical-only scroll area over `page`, which it owns and fits
// to its width.
QScrollArea* verticalScroll(QWidget* page, QWidget* parent = nullptr);
