#pragma once

#include <QColor>
#include <QString>

class QWidget;

// The colours of an entry of a drop-down's list. A chosen entry lies on light
// grey with black ink in the light theme, and on a lighter grey than the dark
// list with light ink in the dark theme (a light bar read as a hole in the
// dark list); an entry not chosen has no ground of its own (`fills` false)
// and takes the list's, with the theme's ink.
struct ChoiceColors {
  bool fills = false;
  QColor ground;
  QColor text;
  QColor detail;
};
ChoiceColors choiceColors(bool selected);

// Applies `colors` to `row`'s ground (the row draws its ground only when
// chosen).
void fillChoiceGround(QWidget* row, const ChoiceColors& colors);

// One entry of a drop-down's list of people: `name` in bold over `detail`
// (a zone), `leading` (a job title) in front when not empty; a chosen entry
// on the ground of choiceColors. A row whose name is written right to left (Arabic) is laid
// out from the right. The caller's list takes the widget.
QWidget* choiceRow(const QString& name,
                   const QString& detail,
                   const QString& leading,
                   bool selected);
