#pragma once

#include <qcoro/qcorotask.h>

#include <QColor>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

class RefreshIndicator;

// Pull-to-refresh around a page: a drag downwards that starts while the page
// is scrolled to its top (but not on a scroll bar), a wheel that keeps turning upwards once the
// page is at its top, or F5 runs the refresh action. A spinner shows at the top while the action
// runs, and nothing starts another refresh until it has ended. Owns the content it wraps. The
// action may outlive the wrapper (it may even replace the route that holds it); the wrapper only
// hears of its end while it exists. UI thread only.
class RefreshWrapper : public QWidget {
  Q_OBJECT

 public:
  // How far a pull must go, in pixels, to refresh when it is let go.
  static constexpr int kTriggerDistance = 80;
  // A wheel step (120 units) pulls a third of that, so three steps refresh.
  static constexpr int kWheelStepDistance = (kTriggerDistance + 2) / 3;

  struct Look {
    QColor background = Qt::white;  // the disc behind the spinner
    QColor color = Qt::black;       // the spinner's arc
  };

  explicit RefreshWrapper(QWidget* content, QWidget* parent = nullptr);
  ~RefreshWrapper() override;

  void setAction(std::function<QCoro::Task<>()> action) { action_ = std::move(action); }
  void setLook(Look look);
  QWidget* content() const { return content_; }

  // Runs the action unless one runs already; returns whether it started.
  bool refresh();
  bool isRefreshing() const { return refreshing_; }
  // How far the current pull has gone, 0 when none.
  int pullDistance() const { return pull_; }

 signals:
  void refreshStarted();
  // After the action has ended, whether it completed or failed.
  void refreshFinished();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  static QCoro::Task<> run(QPointer<RefreshWrapper> self, std::function<QCoro::Task<>()> action);
  void finish();
  void setPull(int pull);
  // Whether every scrolling area between `widget` and the wrapper is at its top.
  bool atTop(QWidget* widget) const;
  // Whether `widget` is a scroll bar or lies in one.
  bool onScrollBar(QWidget* widget) const;
  bool trackMouse(QEvent* event);
  void placeIndicator();

  QWidget* content_{};
  RefreshIndicator* indicator_{};
  std::function<QCoro::Task<>()> action_{};
  bool refreshing_ = false;
  int pull_ = 0;
  // The drag being followed: where it started, and whether it has become a pull.
  bool pressed_ = false;
  bool pulling_ = false;
  bool cancelling_ = false;
  QPoint pressAt_{};
  QPointer<QWidget> pressedWidget_{};
  QTimer wheelRest_{};  // a wheel pull springs back when the wheel rests
};
