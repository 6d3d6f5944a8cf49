/*
 * Styles push buttons in peach or red through one style sheet builder, fillButton(), which the
 * button classes here share with other buttons. Both public constructors end in the protected one,
 * which adds the size, the shadow and the click action.
 */
#include "elevated_buttons.h"

#include <QGraphicsDropShadowEffect>

#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"

// Replaces the button's whole style sheet, so it can be called again to switch colours. The
// pressed rule follows the hover rule because both match during a press and the later one wins.
// `extra` is appended after the placeholders are filled, so a "%1" in it stays as written.
void fillButton(QPushButton* button, bool red, const QString& shape, const QString& extra) {
  const TextStyle style = red ? fontStyle15ButtonRed() : fontStyleDefault();
  const QColor fill = red ? AppColor::red : AppColor::peach;
  button->setFont(style.font);
  button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; %3 }"
                                       "QPushButton:hover { background: %4; }"
                                       "QPushButton:pressed { background: %5; }")
                            .arg(fill.name(), style.color.name(), shape, fill.darker(106).name(),
                                 fill.darker(118).name()) +
                        extra);
}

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
  // The disabled rule comes last, so a greyed button overrides the fill set before it.
  fillButton(this, red, QStringLiteral("border-radius: 20px; padding: 0 24px;"),
             QStringLiteral("QPushButton:disabled { background: #bdbdbd; color: #757575; }"));
  auto* shadow = new QGraphicsDropShadowEffect(this);
  shadow->setBlurRadius(8);
  shadow->setOffset(0, 2);
  shadow->setColor(QColor(0, 0, 0, 70));
  setGraphicsEffect(shadow);
  // An empty action is not connected, since calling an empty std::function throws; the button then
  // still clicks but does nothing.
  if (onPressed) {
    connect(this, &QPushButton::clicked, this, [onPressed] { onPressed(); });
  }
}

CustomElevatedButtonRed::CustomElevatedButtonRed(const QString& text,
                                                 std::function<void()> onPressed,
                                                 QWidget* parent)
    : CustomElevatedButton(text, std::move(onPressed), true, parent) {}
