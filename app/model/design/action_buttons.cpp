/*
 * Builds the coloured buttons and decides who sees the restricted ones. The rule is a plain
 * comparison of two strings, fed from the stored preferences at the moment of asking. ActionButton
 * ties itself to that rule when constructed, and each later screen build asks again, so a changed
 * preference shows at the next build.
 */
#include "action_buttons.h"

#include <algorithm>

#include "control/my_service.h"
#include "model/theme/apptextstyle.h"
#include "state/screen.h"
#include "state/services.h"

// Either value is enough, and the match is exact: rule "1" with position "MSL Junior" passes,
// position "msl" alone does not.
bool isMslOrManager(const QString& rule, const QString& position) {
  return rule == QLatin1String("2") || position == QLatin1String("MSL") ||
         position == QLatin1String("MSL Junior");
}

bool isMslOrManagerUser() {
  auto service = Services::instance().find<MyService>();
  // With no service or no preferences yet the answer is no, so the widgets start hidden.
  if (!service || !service->sharedPreferences) {
    return false;
  }
  const Preferences& prefs = service->prefs();
  return isMslOrManager(prefs.getString(QStringLiteral("rule")).value_or(QString()),
                        prefs.getString(QStringLiteral("position")).value_or(QString()));
}

CustomActionButton::CustomActionButton(const QString& text,
                                       std::function<void()> onPressed,
                                       QColor color,
                                       QWidget* parent)
    : CustomActionButton(text, std::move(onPressed), color, false, parent) {}

CustomActionButton::CustomActionButton(const QString& text,
                                       std::function<void()> onPressed,
                                       QColor color,
                                       bool defaultStyle,
                                       QWidget* parent)
    : QPushButton(text, parent) {
  // At this height the radius below becomes min(20, 17.5 - 0.01) = 17.49.
  constexpr int kHeight = 35;
  constexpr double kRadius = 20;
  setCursor(Qt::PointingHandCursor);
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  const TextStyle style = defaultStyle ? fontStyleDefault() : fontStyle14Button();
  setFont(style.font);
  // Corners larger than half the height meet in a half circle. A style sheet
  // drops the rounding altogether when the corners would touch, so it is
  // given a hair less than half the height.
  const double radius = std::min(kRadius, kHeight / 2.0 - 0.01);
  // The arguments fill the places by number, not by position in the text: the radius is the fifth,
  // though %5 stands before %3 and %4.
  setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none;"
                               " border-radius: %5px; padding: 0 22px; }"
                               "QPushButton:hover { background: %3; }"
                               "QPushButton:pressed { background: %4; }")
                    .arg(color.name(QColor::HexArgb), style.color.name(), color.darker(106).name(),
                         color.darker(115).name(), QString::number(radius)));
  // An empty function would throw when called, so it is never connected.
  if (onPressed) {
    connect(this, &QPushButton::clicked, this, [onPressed] { onPressed(); });
  }
}

void followMslOrManagerRule(QWidget* widget) {
  // Only hidden here: shown without a parent it would open as a window.
  if (!isMslOrManagerUser()) {
    widget->hide();
  }
  // `widget` is also the connection's context, so the connection ends with it and the captured
  // pointer is not used after its deletion.
  QObject::connect(&ScreenBuilds::instance(), &ScreenBuilds::built, widget,
                   [widget](QWidget* screen) {
                     // Builds of screens that do not hold the widget are ignored; by this point it
                     // has a parent, so showing it opens no window.
                     if (screen->isAncestorOf(widget)) {
                       widget->setVisible(isMslOrManagerUser());
                     }
                   });
}

ActionButton::ActionButton(const QString& text,
                           std::function<void()> onPressed,
                           QColor color,
                           QWidget* parent)
    : CustomActionButton(text, std::move(onPressed), color, true, parent) {
  followMslOrManagerRule(this);
}
