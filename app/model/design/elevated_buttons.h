#pragma once

#include <QPushButton>
#include <functional>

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
