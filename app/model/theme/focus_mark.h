#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>

class QWidget;

// Shows which control holds the keyboard focus: a ring over the control's
// edge, dark with a light inner line in the light theme and the reverse in the
// dark one, so it stands out on any fill. It shows while the focus moves by the
// keyboard (Tab, Backtab, a shortcut, or any move after one of these) and goes
// at the next mouse press, so a click leaves no ring behind. Text fields show
// their caret and their field's border instead, and pop-ups their current row.
//
// It watches the whole application while it exists; the theme makes one for
// the life of the process. The ring is a child of the control, so it goes with
// it. UI thread only.
class FocusMark : public QObject {
  Q_OBJECT

 public:
  explicit FocusMark(QObject* parent = nullptr);
  ~FocusMark() override;

  // The control that shows the ring now, or null.
  QWidget* marked() const;

  // The ring's outer and inner colours in the theme in effect.
  static QColor outerColor();
  static QColor innerColor();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void mark(QWidget* control);
  void unmark();

  QPointer<QWidget> ring_;
  bool byKeyboard_ = false;
};
