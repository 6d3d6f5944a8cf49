#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

// The colours that carry meaning throughout the application.
namespace AppColor {
inline const QColor peach = QColor::fromRgba(0xFFF1CCB3);
inline const QColor red = QColor::fromRgba(0xFFF81100);
inline const QColor errorBorder = QColor::fromRgba(0xFFEC0505);
inline const QColor darkCanvas = QColor::fromRgba(0xFF303030);
inline const QColor grey = QColor::fromRgba(0xFF9E9E9E);
// Good and bad states: an approval, a check that found its invoice; pending or refused.
inline const QColor green = QColor::fromRgba(0xFF4CAF50);
inline const QColor alertRed = QColor::fromRgba(0xFFF44336);
}  // namespace AppColor

// One mode of the application's look: the palette and the style sheet applied
// to the whole application, plus the named colours the shared pieces paint
// with. Both modes are built once, on first use; UI thread only.
struct AppTheme {
  bool dark = false;
  QPalette palette;
  QString styleSheet;

  QColor scaffoldBackground;
  QColor canvas;
  QColor appBarBackground;
  QColor cardColor;
  QColor inputFill;
  QColor onSurface;
  QColor titleLarge;  // the colour of the large title text

  static const AppTheme& lightMode();
  static const AppTheme& darkMode();
  // The mode in effect now.
  static const AppTheme& current();

  // Loads the fonts, applies the mode in effect and re-applies on every switch
  // of the mode, which re-themes every open screen at once.
  static void install();
  // install() with only the fonts of the splash's first frame
  // (AppFonts::loadFirst); AppFonts::load() adds the others later.
  static void installForFirstFrame();
};

class QPushButton;

// Looks of a button that the theme's style sheet gives by name (set once; the theme's change
// restyles it): a style sheet of the button's own is parsed for each button and polished again
// each time its card is placed, which held a list of such cards many milliseconds a card.
namespace button_look {
// Text and icon on the card, a light shade under the pointer.
inline constexpr char flat[] = "flat";
// Black on a peach pill.
inline constexpr char pill[] = "pill";
}  // namespace button_look
void setButtonLook(QPushButton* button, const char* look);
