#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>
#include <utility>
#include <vector>

// A widget's own colours and font, kept. Qt drops a child's own palette roles
// when one of its ancestors changes parent (as a composite widget built
// without a parent does when it is put into a layout), and the style sheet
// style clears a child's own font when the child moves under another style
// (a screen built without a parent, then shown by its navigator): the
// heading would lose its bold and size. So the roles are set again whenever
// the palette changes, and the font whenever the style or the parent does.
// Later calls replace what is kept.
void setKeptColors(QWidget* widget, std::vector<std::pair<QPalette::ColorRole, QColor>> colors);
void setKeptFont(QWidget* widget, const QFont& font);
