#pragma once

#include <QMargins>
#include <optional>

class QLabel;
class QScrollArea;
class QString;
class QWidget;

// The body of the account screens: a frameless scroll area whose page
// centres one column at most `maxWidth` wide, inside `margins` (the layout's
// own when absent). The caller lays out `column` and places `scroll`; Qt
// parenting owns both.
struct CentredColumn {
  QScrollArea* scroll;
  QWidget* column;
};
CentredColumn centredColumn(int maxWidth, std::optional<QMargins> margins, QWidget* parent);

// A centred, word-wrapped plain-text line of such a column.
QLabel* centredLabel(const QString& text, QWidget* parent);
