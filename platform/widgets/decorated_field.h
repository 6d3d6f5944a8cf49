#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

class QHBoxLayout;
class QLabel;

// The look of an input decoration, chosen by the caller for the mode in effect.
struct DecorationLook {
  QColor fill{};
  QColor border{};  // enabled
  QColor focusedBorder{};
  QColor errorBorder{};
  QColor disabledBorder{};
  QFont labelFont{};
  QColor labelColor{};
  QFont floatingLabelFont{};
  QColor floatingLabelColor{};
  QFont errorFont{};
  QColor errorColor{};
  int radius = 10;
};

// An outlined, filled box around an input: the label on top (in its floating
// style while the input has focus), a row for prefix, input and suffix, and
// the error text under the box. Paints the border for its state: enabled
// width 1, focused width 3, with an error red width 1. Owns its children.
class DecoratedField : public QWidget {
  Q_OBJECT

 public:
  explicit DecoratedField(QWidget* parent = nullptr);

  void setLook(const DecorationLook& look);
  const DecorationLook& look() const { return look_; }
  void setLabel(const QString& text);
  void setError(const QString& error);  // empty clears it
  QString error() const { return error_; }
  void setFocused(bool focused);
  bool isFocused() const { return focused_; }

  // Where the caller places prefix, input and suffix.
  QHBoxLayout* row() const { return row_; }
  QLabel* labelWidget() const { return label_; }
  QLabel* errorWidget() const { return errorLabel_; }
  // The box itself (label and row), without the error line.
  QRect boxRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void restyleLabel();

  DecorationLook look_{};
  QLabel* label_{};
  QLabel* errorLabel_{};
  QHBoxLayout* row_{};
  QWidget* box_{};
  QString error_{};
  bool focused_ = false;
};
