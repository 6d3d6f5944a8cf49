/*
 * Turns key presses, input-method commits and pastes over a row of one-character line edits into
 * one code. The event filter sees a box's events before the box does and hands keys to
 * handleKey(), which clears, moves or passes text to enter(), where digits are written. The focus
 * proxy is the shared record of the current box, kept up by moveTo(), clear(), handleKey() and
 * focus changes. Once its digits are in, enter() moves the focus and emits completed() if no box
 * is empty.
 */
#include "one_time_code_field.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <algorithm>

#include "western_digits.h"

namespace {

// QChar::isDigit() would also accept digits of other scripts, so the range is compared directly.
bool isAsciiDigit(QChar c) {
  return c >= u'0' && c <= u'9';
}

}  // namespace

OneTimeCodeField::OneTimeCodeField(int length, QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addStretch(1);
  // At least one box even for a length of 0, since boxes_.first() needs one.
  for (int i = 0; i < qMax(1, length); ++i) {
    auto* box = new QLineEdit(this);
    box->setObjectName(QStringLiteral("codeBox%1").arg(i));
    box->setMaxLength(1);
    box->setAlignment(Qt::AlignCenter);
    box->setInputMethodHints(Qt::ImhDigitsOnly);
    // Every change goes through the key handling: no menu, no drops and no
    // middle-click paste of the selection.
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setAcceptDrops(false);
    box->setAttribute(Qt::WA_MacShowFocusRect, false);
    box->installEventFilter(this);
    boxes_ << box;
    row->addWidget(box);
  }
  row->addStretch(1);
  setFocusProxy(boxes_.first());
  restyle();
}

void OneTimeCodeField::setLook(const Look& look) {
  look_ = look;
  restyle();
}

void OneTimeCodeField::restyle() {
  layout()->setSpacing(look_.spacing);
  const QString sheet =
      QStringLiteral(
          "QLineEdit { border: 1px solid %1; border-radius: %2px; background: %3; color: %4;"
          " padding: 0; }"
          "QLineEdit:focus { border: 2px solid %5; }")
          .arg(look_.border.name(QColor::HexArgb))
          .arg(look_.radius)
          .arg(look_.fill.name(QColor::HexArgb), look_.text.name(QColor::HexArgb),
               look_.focusedBorder.name(QColor::HexArgb));
  QFont font = look_.font;
  // pixelSize() is -1 for a font sized in points; such a look gets 24 pixels.
  if (font.pixelSize() <= 0) {
    font.setPixelSize(24);
  }
  for (QLineEdit* box : boxes_) {
    box->setFixedSize(look_.boxWidth, look_.boxHeight);
    box->setFont(font);
    box->setStyleSheet(sheet);
  }
}

// Empty boxes leave no gap: 1 in the first box and 3 in the third give "13".
QString OneTimeCodeField::code() const {
  QString result;
  for (const QLineEdit* box : boxes_) {
    result += box->text();
  }
  return result;
}

bool OneTimeCodeField::isComplete() const {
  for (const QLineEdit* box : boxes_) {
    if (box->text().isEmpty()) {
      return false;
    }
  }
  return true;
}

void OneTimeCodeField::clear() {
  for (QLineEdit* box : boxes_) {
    box->clear();
  }
  // Asked before the proxy changes, because hasFocus() answers for the current proxy.
  const bool hadFocus = hasFocus() || isAncestorOf(QApplication::focusWidget());
  setFocusProxy(boxes_.first());
  if (hadFocus) {
    boxes_.first()->setFocus();
  }
}

// The index is clamped, so callers may pass one step beyond either end and stay on the outermost
// box.
void OneTimeCodeField::moveTo(int index) {
  QLineEdit* box = boxes_.value(qBound(0, index, length() - 1));
  setFocusProxy(box);
  box->setFocus();
}

bool OneTimeCodeField::enter(const QString& text, int from) {
  const QString digits = westernDigits(text.trimmed());
  if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), isAsciiDigit)) {
    return false;
  }
  // With five boxes, "12345" starts at box 0 wherever it was pasted, while "123" from box 3 fills
  // boxes 3 and 4, drops the 3, and leaves the focus on box 4.
  int at = digits.size() == length() ? 0 : qBound(0, from, length() - 1);
  for (const QChar c : digits) {
    if (at >= length()) {
      break;
    }
    boxes_[at]->setText(QString(c));
    ++at;
  }
  moveTo(at);
  if (isComplete()) {
    // Last: a listener may clear the boxes or take the field away.
    emit completed(code());
  }
  return true;
}

bool OneTimeCodeField::handleKey(int index, QKeyEvent* event) {
  QLineEdit* box = boxes_[index];
  // The box that gets a key is the current one, focused or not.
  setFocusProxy(box);
  if (event->matches(QKeySequence::Paste)) {
    enter(QApplication::clipboard()->text(), index);
    return true;
  }
  switch (event->key()) {
    // False lets the key go on to the box, so focus traversal and a dialog's own keys keep
    // working.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return false;
    case Qt::Key_Backspace:
      if (!box->text().isEmpty()) {
        box->clear();
      } else if (index > 0) {
        boxes_[index - 1]->clear();
        moveTo(index - 1);
      }
      return true;
    case Qt::Key_Delete:
      box->clear();
      return true;
    case Qt::Key_Left:
      moveTo(index - 1);
      return true;
    case Qt::Key_Right:
      moveTo(index + 1);
      return true;
    default:
      break;
  }
  const QString text = event->text();
  if (text.size() == 1 && text.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier)) {
    enter(text, index);
  }
  // Everything else (other characters, cut, undo, select all) is refused.
  return true;
}

bool OneTimeCodeField::eventFilter(QObject* watched, QEvent* event) {
  // Gives -1 for an object that is no line edit, and for a box not yet appended by the
  // constructor.
  const int index = static_cast<int>(boxes_.indexOf(qobject_cast<QLineEdit*>(watched)));
  if (index < 0) {
    return QWidget::eventFilter(watched, event);
  }
  switch (event->type()) {
    case QEvent::KeyPress:
      return handleKey(index, static_cast<QKeyEvent*>(event));
    // Composed text arrives without key presses. Text still being composed is swallowed; only the
    // committed string reaches enter().
    case QEvent::InputMethod: {
      const QString commit = static_cast<QInputMethodEvent*>(event)->commitString();
      if (!commit.isEmpty()) {
        enter(commit, index);
      }
      return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
      if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) {
        return true;
      }
      break;
    // A click or Tab changes the focus without moveTo(), so the proxy is brought in line here.
    case QEvent::FocusIn:
      setFocusProxy(boxes_[index]);
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}
