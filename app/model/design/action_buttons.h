#pragma once

#include <QColor>
#include <QPushButton>
#include <functional>

// Whether the signed-in user may use the MSL and manager actions: role "2",
// or position "MSL" or "MSL Junior".
bool isMslOrManager(const QString& rule, const QString& position);
// The same, read from the preferences of MyService now.
bool isMslOrManagerUser();
// Shows `widget` only under that rule, read now and again at each build of
// the screen that holds it; hidden it takes no space.
void followMslOrManagerRule(QWidget* widget);

// A rounded button (radius 20, height 35) filled with `color`, its text in
// fontStyle14Button.
class CustomActionButton : public QPushButton {
  Q_OBJECT

 public:
  CustomActionButton(const QString& text,
                     std::function<void()> onPressed,
                     QColor color,
                     QWidget* parent = nullptr);

 protected:
  CustomActionButton(const QString& text,
                     std::function<void()> onPressed,
                     QColor color,
                     bool defaultStyle,
                     QWidget* parent);
};

// Like CustomActionButton with its text in fontStyleDefault, shown only to
// MSL staff and managers (followMslOrManagerRule); hidden it takes no space.
class ActionButton : public CustomActionButton {
  Q_OBJECT

 public:
  ActionButton(const QString& text,
               std::function<void()> onPressed,
               QColor color,
               QWidget* parent = nullptr);
};
