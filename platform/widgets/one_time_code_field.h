#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

class QLineEdit;

// A one-time-code entry of separate boxes holding one digit each, the desktop
// counterpart of a numeric keypad: Arabic-Indic digits become ASCII digits and
// every other character is refused. A digit moves the focus to the next box,
// Backspace in an empty box clears the one before and moves back there; a
// pasted code fills the boxes at once. When every box holds a digit the field
// emits completed() once for that entry. The focus proxy is the box that takes
// the next key. Owns its boxes; UI thread only.
class OneTimeCodeField : public QWidget {
  Q_OBJECT

 public:
  struct Look {
    int boxWidth = 40;
    int boxHeight = 50;
    int spacing = 10;
    int radius = 6;
    QFont font{};
    QColor text = Qt::black;
    QColor fill = Qt::white;
    QColor border = Qt::black;
    QColor focusedBorder = Qt::black;
  };

  explicit OneTimeCodeField(int length = 5, QWidget* parent = nullptr);

  void setLook(const Look& look);
  int length() const { return static_cast<int>(boxes_.size()); }
  QLineEdit* box(int index) const { return boxes_.value(index); }
  // The boxes' digits joined; shorter while boxes are empty.
  QString code() const;
  bool isComplete() const;
  // Empties every box; the first takes the next key.
  void clear();
  // Enters `text` as if typed from box `from` on: digits fill the boxes one
  // after another; a text of exactly as many digits as there are boxes fills
  // them all from the first. A text holding anything but digits (after the
  // Arabic-Indic ones are turned to ASCII, blanks around it ignored) changes
  // nothing and gives false.
  bool enter(const QString& text, int from);

 signals:
  void completed(const QString& code);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool handleKey(int index, class QKeyEvent* event);
  void moveTo(int index);
  void restyle();

  QList<QLineEdit*> boxes_;
  Look look_{};
};
