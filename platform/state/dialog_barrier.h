#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>

// The page of a dialog route: a translucent barrier filling the navigator with
// the dialog's content centred on it. A press outside the content closes the
// dialog when the barrier is dismissible.
//
// While it is the top route it holds the keyboard (the key map asks it): when
// shown it takes the focus itself, so that no control behind it keeps it and
// no control of its own is pressed by a key held down; Tab and Shift+Tab
// cycle through its own controls. When it goes, the focus returns to where
// it was, if that is still on screen.
class DialogBarrier : public QWidget {
  Q_OBJECT
  Q_PROPERTY(qreal scale READ scale WRITE setScale)

 public:
  DialogBarrier(QColor color, bool dismissible, QWidget* parent = nullptr);

  void setContent(QWidget* content);
  QWidget* content() const { return content_; }
  void setOnDismiss(std::function<void()> onDismiss) { onDismiss_ = std::move(onDismiss); }

  qreal scale() const { return scale_; }
  void setScale(qreal scale);

  // Moves the focus to the next (or previous) of its own controls that take
  // Tab focus, wrapping round; to itself when it has none.
  void cycleFocus(bool forward);
  // Its controls that take Tab focus, in the window's focus order.
  QList<QWidget*> focusableControls() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void placeContent();
  void takeFocus();
  void giveFocusBack();

  QColor color_;
  bool dismissible_;
  QPointer<QWidget> content_;
  std::function<void()> onDismiss_;
  qreal scale_ = 1.0;
  QPointer<QWidget> focusBefore_;
  bool holdsFocus_ = false;

 public:
  ~DialogBarrier() override;
};
