/*
 * Turns the dark flag into one complete look, made of a palette, a style sheet and named colours,
 * and puts it on the whole application. Each mode is built once and kept, so a switch only applies
 * a ready theme. Installing needs an existing QApplication; its first run also sets the style, the
 * default font and the focus mark, and connects to Appearance, whose themeChanged signal drives
 * every later switch.
 */
#include "apptheme.h"

#include <QApplication>
#include <QPushButton>
#include <QStyleFactory>

#include "app_fonts.h"
#include "focus_mark.h"
#include "state/appearance.h"

namespace {

QString hex(const QColor& color) {
  // HexArgb puts the alpha first, the order in which Qt style sheets read eight digits: peach
  // becomes "#fff1ccb3".
  return color.name(QColor::HexArgb);
}

QPalette paletteOf(bool dark) {
  const QColor peach = AppColor::peach;
  const QColor background = dark ? QColor(Qt::black) : QColor(Qt::white);
  const QColor surface = dark ? AppColor::darkCanvas : QColor(Qt::white);
  const QColor text = dark ? QColor(Qt::white) : QColor(Qt::black);
  QPalette p;
  // The three groups get the same colours, so a window that loses the focus doesn't change its
  // look.
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    p.setColor(group, QPalette::Window, background);
    p.setColor(group, QPalette::WindowText, text);
    p.setColor(group, QPalette::Base,
               dark ? QColor::fromRgba(0xFF424242) : QColor::fromRgba(0xFFFAFAFA));
    p.setColor(group, QPalette::AlternateBase, surface);
    p.setColor(group, QPalette::Text, text);
    p.setColor(group, QPalette::Button, surface);
    p.setColor(group, QPalette::ButtonText, text);
    p.setColor(group, QPalette::BrightText, AppColor::red);
    p.setColor(group, QPalette::Highlight, peach);
    // Black in both modes, because the highlight behind it is the same light peach in both.
    p.setColor(group, QPalette::HighlightedText, Qt::black);
    p.setColor(group, QPalette::ToolTipBase, surface);
    p.setColor(group, QPalette::ToolTipText, text);
    p.setColor(group, QPalette::PlaceholderText, AppColor::grey);
    p.setColor(group, QPalette::Link, peach);
    p.setColor(group, QPalette::Light, dark ? QColor::fromRgba(0xFF505050) : QColor(Qt::white));
    p.setColor(group, QPalette::Mid,
               dark ? QColor::fromRgba(0xFF3A3A3A) : QColor(0xC8, 0xC8, 0xC8));
    p.setColor(group, QPalette::Dark,
               dark ? QColor::fromRgba(0xFF202020) : QColor(0x9E, 0x9E, 0x9E));
  }
  // This has to follow the loop, which also writes the Disabled group and would put the full text
  // colour back. An alpha of 0.38 is about 97 of 255, or 0x61.
  QColor disabledText = text;
  disabledText.setAlphaF(0.38);
  p.setColor(QPalette::Disabled, QPalette::Text, disabledText);
  p.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
  p.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
  return p;
}

// Rules for the plain toolkit widgets; the shared pieces paint their own look.
QString styleSheetOf(bool dark) {
  const QString peach = hex(AppColor::peach);
  const QString surface = hex(dark ? AppColor::darkCanvas : QColor(Qt::white));
  const QString text = dark ? QStringLiteral("#ffffff") : QStringLiteral("#000000");
  const QString track = dark ? QStringLiteral("#2a2a2a") : QStringLiteral("#f2f2f2");
  // The arguments fill the places by position: %1 surface, %2 text, %3 peach, %4 track, %5 check
  // box border, %6 flat hover, %7 pill hover. A new colour goes at the end of the list, or the
  // numbers in the rules shift.
  return QStringLiteral(R"(
QToolTip { background: %1; color: %2; border: 1px solid %3; border-radius: 6px; padding: 4px 8px; }
QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }
QScrollBar::handle:vertical { background: %3; border-radius: 3px; min-height: 30px; }
QScrollBar:horizontal { background: transparent; height: 10px; margin: 2px; }
QScrollBar::handle:horizontal { background: %3; border-radius: 3px; min-width: 30px; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }
QScrollArea { background: transparent; border: none; }
QFrame[divider="true"] { background: %3; border: none; min-height: 2px; max-height: 2px; margin: 0 8px; }
QMenu { background: %1; color: %2; border: 1px solid %3; border-radius: 8px; padding: 4px; }
QMenu::item:selected { background: %3; color: #000000; border-radius: 4px; }
QCheckBox { color: %2; spacing: 8px; }
QCheckBox::indicator { width: 16px; height: 16px; border: 2px solid %5; border-radius: 3px; background: %4; }
QCheckBox::indicator:checked { background: %3; image: url(:/assets/img/check_mark.svg); }
QCheckBox::indicator:disabled { border-color: #9e9e9e; }
QPushButton[look="flat"] { background: transparent; color: %2; border: none; padding: 6px 10px; border-radius: 8px; text-align: left; }
QPushButton[look="flat"]:hover { background: %6; }
QPushButton[look="pill"] { background: %3; color: #000000; border: none; padding: 7px 16px; border-radius: 17px; }
QPushButton[look="pill"]:hover { background: %7; }
)")
      .arg(surface, text, peach, track,
           dark ? QStringLiteral("#bdbdbd") : QStringLiteral("#000000"),
           dark ? QStringLiteral("rgba(255,255,255,30)") : QStringLiteral("rgba(0,0,0,20)"),
           AppColor::peach.darker(106).name());
}

AppTheme build(bool dark) {
  AppTheme theme;
  theme.dark = dark;
  theme.palette = paletteOf(dark);
  theme.styleSheet = styleSheetOf(dark);
  theme.scaffoldBackground = dark ? QColor(Qt::black) : QColor(Qt::white);
  theme.canvas = dark ? AppColor::darkCanvas : QColor(Qt::white);
  theme.appBarBackground = dark ? AppColor::darkCanvas : QColor(Qt::white);
  theme.cardColor = dark ? AppColor::darkCanvas : QColor(Qt::white);
  // The same pair of values is written out as the palette's Base and as the fill in
  // inputDecorationLook(); change them together to keep the fields alike.
  theme.inputFill = dark ? QColor::fromRgba(0xFF424242) : QColor::fromRgba(0xFFFAFAFA);
  theme.onSurface = dark ? QColor(Qt::white) : QColor(Qt::black);
  // In the light mode the title is black at alpha 0xDD, 221 of 255 or about 87 percent, and so
  // slightly softer than onSurface.
  theme.titleLarge = dark ? QColor(Qt::white) : QColor::fromRgba(0xDD000000);
  return theme;
}

// The palette goes first, so the widgets that the new style sheet restyles already find the new
// colours.
void apply(const AppTheme& theme) {
  QApplication::setPalette(theme.palette);
  qApp->setStyleSheet(theme.styleSheet);
}

}  // namespace

// The local static is built at the first call and lives until the process ends, so the reference
// stays valid.
const AppTheme& AppTheme::lightMode() {
  static const AppTheme theme = build(false);
  return theme;
}

const AppTheme& AppTheme::darkMode() {
  static const AppTheme theme = build(true);
  return theme;
}

// Picks the mode at each call. A reference kept across a switch still shows the earlier mode, so
// ask again when painting.
const AppTheme& AppTheme::current() {
  return Appearance::instance().isDark() ? darkMode() : lightMode();
}

// Stores the name as a dynamic property, which the selectors QPushButton[look="flat"] and
// QPushButton[look="pill"] match. Qt evaluates them when it polishes the button, so set the look
// before the button is first shown.
void setButtonLook(QPushButton* button, const char* look) {
  button->setProperty("look", QString::fromLatin1(look));
}

void AppTheme::install() {
  AppFonts::load();
  installForFirstFrame();
}

void AppTheme::installForFirstFrame() {
  // Later calls only load the first fonts and apply the current mode again. Without this flag each
  // call would add another FocusMark and another themeChanged connection.
  static bool installed = false;
  AppFonts::loadFirst();
  if (installed) {
    apply(current());
    return;
  }
  installed = true;
  // create() returns null when no such style exists, and the platform's style then stays. The
  // application takes ownership of the style it is given.
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
    QApplication::setStyle(fusion);
  }
  // The size is in pixels, not points, so it doesn't depend on the screen's font resolution.
  QFont font(QStringLiteral("Ubuntu"));
  font.setPixelSize(15);
  QApplication::setFont(font);
  apply(current());
  // Drawn by itself over whatever control holds the keyboard focus: the shared
  // pieces paint their own looks, and the style's own focus frames show on few of them.
  new FocusMark(qApp);
  // With qApp as its context the connection ends with the application object. The mode comes from
  // the signal's own argument.
  QObject::connect(&Appearance::instance(), &Appearance::themeChanged, qApp,
                   [](bool dark) { apply(dark ? darkMode() : lightMode()); });
}
