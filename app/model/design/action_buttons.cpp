#include "action_buttons.h"

#include "control/my_service.h"
#include "model/theme/apptextstyle.h"
#include "state/services.h"

bool isMslOrManager(const QString& rule, const QString& position) {
  return rule == QLatin1String("2") || position == QLatin1String("MSL") ||
         position == QLatin1String("MSL Junior");
}

bool isMslOrManagerUser() {
  auto service = Services::instance().find<MyService>();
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
  setCursor(Qt::PointingHandCursor);
  setFixedHeight(35);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  const TextStyle style = defaultStyle ? fontStyleDefault() : fontStyle14Button();
  setFont(style.font);
  setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none;"
                               " border-radius: 17px; padding: 0 22px; }"
                               "QPushButton:hover { background: %3; }"
                               "QPushButton:pressed { background: %4; }")
                    .arg(color.name(QColor::HexArgb), style.color.name(), color.darker(106).name(),
                         color.darker(115).name()));
  if (onPressed) {
    connect(this, &QPushButton::clicked, this, [onPressed] { onPressed(); });
  }
}

ActionButton::ActionButton(const QString& text,
                           std::function<void()> onPressed,
                           QColor color,
                           QWidget* parent)
    : CustomActionButton(text, std::move(onPressed), color, true, parent) {
  if (!isMslOrManagerUser()) {
    setVisible(false);
  }
}
