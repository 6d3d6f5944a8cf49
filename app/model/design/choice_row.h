#pragma once

#include <QString>

class QWidget;

// One entry of a drop-down's list of people: `name` in bold over `detail`
// (a zone), `leading` (a job title) in front when not empty; a chosen entry
// on light grey. A row whose name is written right to left (Arabic) is laid
// out from the right. The caller's list takes the widget.
QWidget* choiceRow(const QString& name,
                   const QString& detail,
                   const QString& leading,
                   bool selected);
