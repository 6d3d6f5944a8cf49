#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

// A text style: font and colour. The getters below build a new one at every
// read, choosing mode-dependent colours from whether the dark theme is in
// effect at that moment.
struct TextStyle {
  QFont font;
  QColor color;

  // Gives the widget this font and colour (its text and window-text roles).
  void applyTo(QWidget* widget) const;
  // The same as style-sheet declarations ("font-family: ...; color: ...;").
  QString css() const;
};

TextStyle fontStyle15Bold();
TextStyle fontStyle15();
TextStyle fontStyle15Grey();
TextStyle fontStyle16TextField();
TextStyle fontStyle18();
TextStyle fontStyle18bold();
TextStyle fontStyle20w500();
TextStyle fontStyle20w500Black();
TextStyle fontStyleDefault();
TextStyle fontStyleDefaultBold();
TextStyle fontStyle14Button();
TextStyle fontStyle15ButtonRed();
TextStyle fontStyle13W500();
TextStyle fontStyleForAppbar();
TextStyle fontStyleForLabelFloating();
TextStyle fontStyleForLabelGrey();
TextStyle fontStyleForError();
