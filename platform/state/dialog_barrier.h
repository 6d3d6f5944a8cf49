#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>

// The page of a dialog route: a translucent barrier filling the navigator with
// the dialog's content centred on it. A press outside the content closes the
// dialog when the barrier is dismissible.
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

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void placeContent();

  QColor color_;
  bool dismissible_;
  QPointer<QWidget> content_;
  std::function<void()> onDismiss_;
  qreal scale_ = 1.0;
};
