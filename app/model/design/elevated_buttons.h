#pragma once

#include <QPushButton>
#include <functional>

// Gives `button` the font and the fill of the peach buttons, or of the red
// ones (white text), with `shape` (its radius, padding and margin) and any
// `extra` style rules.
void fillButton(QPushButton* button,
                bool red,
                const QString& shape,
                const QString& extra = QString());

// A raised button on peach, its text in fontStyleDefault.
class CustomElevatedButton : public QPushButton {
  Q_OBJECT

 public:
  CustomElevatedButton(const QString& text,
                       std::function<void()> onPressed,
                       QWidget* parent = nullptr);

 protected:
  CustomElevatedButton(const QString& text,
                       std::function<void()> onPressed,
                       bool red,
                       QWidget* parent);
};

// The same on red, its text in fontStyle15ButtonRed (white); the destructive
// action ("Delete").
class CustomElevatedButtonRed : public CustomElevatedButton {
  Q_OBJECT

 public:
  CustomElevatedButtonRed(const QString& text,
                          std::function<void()> onPressed,
                          QWidget* parent = nullptr);
};
