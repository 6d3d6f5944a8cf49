#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>

class QWidget;

// Shows which control holds the keyboard focus: a ring over the control's
// edge, dark with a light inner line in the light theme and the reverse in the
// dark one, so it stands out on any fill. It shows only on a control that got
// the focus by Tab, Backtab or a shortcut, never after a mouse press, a
// screen's opening or a dialog's closing, and goes at the next mouse press or
// when the focus leaves the control; the style's own focus frames follow the
// same rule. Text fields show their caret and their field's border instead,
// pop-ups, lists and grids their current row; a page's scroll area and a list
// of cards are no Tab stops (they have no edge or row to mark), so that every
// Tab stop shows where the focus is.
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
  bool tabDown_ = false;  // a Tab or Backtab key pressed and not yet released
};
