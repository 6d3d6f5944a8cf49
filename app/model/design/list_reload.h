#pragma once

#include <QString>

class QToolButton;
class QWidget;

// The pieces of a choice field whose list can be downloaded again. Owned by
// their Qt parent.

// What stands in the field's place while its list is downloaded: a waiting
// indicator over `text` (the label is named "loadingText").
QWidget* loadingBlock(const QString& text, QWidget* parent);

// A flat tool button without a frame, to sit inside a field (a reload).
QToolButton* reloadButton(const char* name, QWidget* parent);
