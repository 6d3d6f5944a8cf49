#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>
#include <utility>
#include <vector>

// Sets colour roles of a widget's palette and keeps them: Qt drops a child's
// own palette roles when one of its ancestors changes parent (as a composite
// widget built without a parent does when it is put into a layout), so the
// roles are set again whenever the palette changes. Later calls replace the
// kept roles.
void setKeptColors(QWidget* widget, std::vector<std::pair<QPalette::ColorRole, QColor>> colors);
