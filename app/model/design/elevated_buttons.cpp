#include "elevated_buttons.h"

#include <QGraphicsDropShadowEffect>

#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"

CustomElevatedButton::CustomElevatedButton(const QString& text,
                                           std::function<void()> onPressed,
                                           QWidget* parent)
    : CustomElevatedButton(text, std::move(onPressed), false, parent) {}

CustomElevatedButton::CustomElevatedButton(const QString& text,
                                           std::function<void()> onPressed,
                                           bool red,
                                           QWidget* parent)
    : QPushButton(text, parent) {
  setCursor(Qt::PointingHandCursor);
  setMinimumHeight(40);
  const TextStyle style = red ? fontStyle15ButtonRed() : fontStyleDefault();
  const QColor fill = red ? AppColor::red : AppColor::peach;
  setFont(style.font);
  setStyleSheet(
      QStringLiteral("QPushButton { background: %1; color: %2; border: none;"
                     " border-radius: 20px; padding: 0 24px; }"
                     "QPushButton:hover { background: %3; }"
                     "QPushButton:pressed { background: %4; }"
                     "QPushButton:disabled { background: #bdbdbd; color: #757575; }")
          .arg(fill.name(), style.color.name(), fill.darker(106).name(), fill.darker(118).name()));
  auto* shadow = new QGraphicsDropShadowEffect(this);
  shadow->setBlurRadius(8);
  shadow->setOffset(0, 2);
  shadow->setColor(QColor(0, 0, 0, 70));
  setGraphicsEffect(shadow);
  if (onPressed) {
    connect(this, &QPushButton::clicked, this, [onPressed] { onPressed(); });
  }
}

CustomElevatedButtonRed::CustomElevatedButtonRed(const QString& text,
                                                 std::function<void()> onPressed,
                                                 QWidget* parent)
    : CustomElevatedButton(text, std::move(onPressed), true, parent) {}
