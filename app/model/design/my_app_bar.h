#pragma once

#include <QList>
#include <QWidget>
#include <optional>

class QLabel;
class QToolButton;
class QHBoxLayout;

// The app bar of every screen: a leading arrow (back one route with `isBack`,
// else replace every route with "/home"), the centred title and the actions;
// without given actions one home button, with an empty list none. `bottom`
// (a tab bar) sits under the title. Fixed at `height`; follows the theme.
// Owns its children through Qt parenting.
class MyAppBar : public QWidget {
  Q_OBJECT

 public:
  MyAppBar(const QString& title,
           bool isBack,
           std::optional<QList<QWidget*>> actions = std::nullopt,
           QWidget* bottom = nullptr,
           double height = 70,
           QWidget* parent = nullptr);

  QToolButton* leadingButton() const { return leading_; }
  QLabel* titleLabel() const { return title_; }
  const QList<QWidget*>& actionWidgets() const { return actions_; }
  bool isBack() const { return isBack_; }

  QSize sizeHint() const override;

  // What the leading arrow does.
  void goBack();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void restyle();
  void elideTitle();

  QString text_{};
  bool isBack_{};
  int height_{};
  QToolButton* leading_{};
  QLabel* title_{};
  QList<QWidget*> actions_{};
  QToolButton* home_ = nullptr;
};
