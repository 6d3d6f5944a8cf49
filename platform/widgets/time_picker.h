#pragma once

#include <QColor>
#include <QFont>
#include <QTime>
#include <QWidget>

class QPushButton;
class QToolButton;

// A time of day on the 12-hour clock: the hour 1 to 12 without a leading
// zero, ":", the minutes in two digits, a blank and "AM" or "PM" ("9:05 PM",
// "12:30 AM"). Written by hand: a locale would change the digits, the marks
// or the spaces.
QString twelveHourText(QTime time);

// A time picker: the hour and the minutes in two large boxes beside the AM
// and PM marks, a clock dial under them that sets the box chosen (a pick of
// the hour goes on to the minutes), and the cancel and confirm buttons. A
// drag on the dial follows the pointer. UI thread only.
class TimePicker : public QWidget {
  Q_OBJECT

 public:
  enum class Mode { hour, minute };

  struct Look {
    QFont captionFont{};
    QColor captionText{};
    QFont digitsFont{};
    QColor digitsText{};
    QColor digitsBackground{};
    QColor selection{};      // the chosen box, mark and dial hand
    QColor selectionText{};  // on the selection
    QColor dialFace{};
    QFont dialFont{};
    QColor dialText{};
    QFont buttonFont{};
    QColor buttonText{};
  };

  TimePicker(Look look, QTime initial, QWidget* parent = nullptr);

  QTime time() const { return time_; }
  void setTime(QTime time);
  Mode mode() const { return mode_; }
  void setMode(Mode mode);
  // The dial's value under `position` of the dial in the current mode: the
  // hour 1 to 12 or the minute 0 to 59.
  int dialValueAt(QPointF position) const;
  // Where the dial shows `value` in the current mode, in the dial's coordinates.
  QPointF dialPoint(int value) const;
  QWidget* dial() const { return dial_; }

  // What the buttons do.
  void confirm();
  void cancel();

  QToolButton* hourButton() const { return hour_; }
  QToolButton* minuteButton() const { return minute_; }
  QToolButton* amButton() const { return am_; }
  QToolButton* pmButton() const { return pm_; }
  QPushButton* confirmButton() const { return confirm_; }
  QPushButton* cancelButton() const { return cancel_; }

 signals:
  void submitted(QTime time);
  void cancelled();

 private:
  friend class TimePickerDial;

  void refresh();
  // The dial's pick of `value`; `done` when the pointer was released.
  void pick(int value, bool done);
  void setAfternoon(bool afternoon);

  Look look_{};
  QTime time_{};
  Mode mode_ = Mode::hour;
  QToolButton* hour_{};
  QToolButton* minute_{};
  QToolButton* am_{};
  QToolButton* pm_{};
  QWidget* dial_{};
  QPushButton* cancel_{};
  QPushButton* confirm_{};
};
