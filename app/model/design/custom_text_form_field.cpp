/*
 * A form field around either a QLineEdit or a QPlainTextEdit, kept in step with a text controller.
 * A user's edit goes from the editor's signal to applyEdit, through the formatters, back into the
 * editor if they altered it, and then on to the controller, onChanged and validation. A change
 * made on the controller comes in through showText and passes neither formatters nor callbacks.
 * last_ holds the value accepted last, against which the next edit is judged, and applying_ marks
 * the field's own writes so that their signals are not taken for typing.
 */
#include "custom_text_form_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>

#include "model/function/text_direction.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "model/theme/input_decoration.h"
#include "state/appearance.h"
#include "widgets/kept_palette.h"

CustomTextFormField::CustomTextFormField(CustomTextFormFieldArgs args, QWidget* parent)
    : QWidget(parent), args_(std::move(args)), controller_(args_.controller) {
  // An empty vector from the caller counts as a value and switches filtering off; the default
  // comes in only when none was given.
  formatters_ = args_.inputFormatters.value_or(
      std::vector<TextInputFormatter>{denyCharacters(QStringLiteral("&"))});
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(args_.spacing);
  decoration_ = new DecoratedField(this);
  decoration_->setLabel(args_.labelText);
  outer->addWidget(decoration_);

  if (args_.prefixIcon) {
    auto* icon = new QLabel(decoration_);
    icon->setObjectName(QStringLiteral("prefixIcon"));
    icon->setFixedSize(18, 18);
    prefix_ = icon;
    decoration_->row()->addWidget(icon, 0, Qt::AlignVCenter);
  }
  // An unset maxLines counts as 0 here and so gives the multi-line editor. obscureText forces the
  // line edit whatever maxLines says, because QPlainTextEdit has no password mode.
  const bool oneLine = args_.obscureText || args_.maxLines.value_or(0) == 1;
  QWidget* editor = nullptr;
  if (oneLine) {
    line_ = new QLineEdit(decoration_);
    line_->setFrame(false);
    // Room for the taller lines of the Arabic fallback font.
    line_->setMinimumHeight(30);
    line_->setPlaceholderText(args_.hintText);
    if (args_.obscureText) {
      line_->setEchoMode(QLineEdit::Password);
    }
    line_->setReadOnly(args_.readOnly || args_.keyboardType == KeyboardType::none);
    // textEdited is not emitted for setText, so the field's own writes do not come back through
    // this connection.
    connect(line_, &QLineEdit::textEdited, this, [this] { applyEdit(); });
    // Moving the cursor without typing also updates last_, so the formatters know where the next
    // edit began.
    connect(line_, &QLineEdit::cursorPositionChanged, this, [this](int, int position) {
      if (!applying_) {
        last_.selectionStart = last_.selectionEnd = position;
      }
    });
    connect(line_, &QLineEdit::editingFinished, this, [this] {
      if (args_.onEditingComplete) {
        args_.onEditingComplete();
      }
    });
    editor = line_;
  } else {
    plain_ = new QPlainTextEdit(decoration_);
    plain_->setFrameShape(QFrame::NoFrame);
    plain_->setPlaceholderText(args_.hintText);
    plain_->setReadOnly(args_.readOnly || args_.keyboardType == KeyboardType::none);
    plain_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    plain_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    plain_->document()->setDocumentMargin(1);
    // Unlike textEdited, this signal also fires for setPlainText, hence the applying_ check. The
    // height is fitted in both cases, since text set by code changes the number of lines too.
    connect(plain_, &QPlainTextEdit::textChanged, this, [this] {
      if (!applying_) {
        applyEdit();
      }
      fitHeight();
    });
    // Mouse presses on the text arrive at the viewport while focus changes arrive at the editor,
    // so both are watched.
    plain_->viewport()->installEventFilter(this);
    editor = plain_;
  }
  editor->setObjectName(QStringLiteral("fieldEditor"));
  editor->setAttribute(Qt::WA_MacShowFocusRect, false);
  editor->installEventFilter(this);
  if (!args_.canRequestFocus) {
    editor->setFocusPolicy(Qt::NoFocus);
  }
  decoration_->row()->addWidget(editor, 1);
  if (args_.suffixIcon) {
    // The decoration becomes the icon's parent and deletes it with itself, so one suffix widget
    // cannot serve two fields.
    args_.suffixIcon->setParent(decoration_);
    decoration_->row()->addWidget(args_.suffixIcon, 0, Qt::AlignVCenter);
  }
  setEnabled(args_.enabled);

  if (controller_) {
    showText(controller_->text());
    connect(controller_, &TextEditingController::textChanged, this, [this](const QString& text) {
      // Stops the echo of applyEdit's own setText on the controller. Showing the same text again
      // would reset the editor and lose the cursor's place.
      if (text != this->text()) {
        showText(text);
      }
    });
  }
  form_ = args_.form;
  if (form_) {
    form_->add(this);
  }
  rebuild();
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] { restyle(); });
}

CustomTextFormField::~CustomTextFormField() {
  // Null when the form was destroyed first; there is then nothing to leave.
  if (form_) {
    form_->remove(this);
  }
}

QWidget* CustomTextFormField::editor() const {
  return line_ ? static_cast<QWidget*>(line_) : plain_;
}

QString CustomTextFormField::text() const {
  return line_ ? line_->text() : plain_->toPlainText();
}

void CustomTextFormField::rebuild() {
  direction_ =
      args_.textDirection.value_or(getTextDirection(controller_ ? controller_->text() : text()));
  editor()->setLayoutDirection(direction_);
  if (line_) {
    // The line edit lays its text out by the text's first strong character;
    // an explicit side keeps a right-to-left field aligned at its start.
    line_->setAlignment(Qt::AlignVCenter | Qt::AlignAbsolute |
                        (direction_ == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
  } else {
    // The option is a copy, so it must be set back on the document to take effect. AlignLeading
    // follows the direction, putting right-to-left text at the right edge.
    QTextOption option = plain_->document()->defaultTextOption();
    option.setTextDirection(direction_);
    option.setAlignment(Qt::AlignLeading);
    plain_->document()->setDefaultTextOption(option);
  }
  restyle();
}

void CustomTextFormField::restyle() {
  decoration_->setLook(inputDecorationLook());
  const TextStyle style = fontStyle16TextField();
  QWidget* edit = editor();
  edit->setFont(style.font);
  setKeptColors(edit, {{QPalette::Text, style.color},
                       {QPalette::Base, Qt::transparent},
                       {QPalette::PlaceholderText, fontStyle15Grey().color},
                       {QPalette::Highlight, AppColor::peach},
                       {QPalette::HighlightedText, Qt::black}});
  edit->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
  if (auto* icon = qobject_cast<QLabel*>(prefix_)) {
    icon->setPixmap(glyphPixmap(*args_.prefixIcon, AppColor::peach, 18));
  }
  // A new font changes the line spacing, so the height is worked out again.
  fitHeight();
}

void CustomTextFormField::fitHeight() {
  if (!plain_) {
    return;
  }
  const QFontMetrics metrics(plain_->font());
  int lines = 0;
  for (QTextBlock block = plain_->document()->begin(); block.isValid(); block = block.next()) {
    // Wrapped lines count one by one; a block not laid out yet counts as one line.
    lines += qMax(1, block.layout() ? block.layout()->lineCount() : 1);
  }
  // With minLines 3 and maxLines 5, one line of text gives 3, four give 4 and nine give 5, the
  // rest being reached by scrolling. The upper limit is applied last, so it wins over a larger
  // minLines.
  lines = qMax(qMax(1, args_.minLines.value_or(1)), lines);
  if (args_.maxLines) {
    lines = qMin(lines, qMax(1, *args_.maxLines));
  }
  plain_->setFixedHeight(lines * metrics.lineSpacing() + 8);
}

// last_ is set together with the editor, so the next edit is compared with this text and not with
// what the user typed before it.
void CustomTextFormField::showText(const QString& text) {
  applying_ = true;
  if (line_) {
    line_->setText(text);
    last_ = {text, line_->cursorPosition(), line_->cursorPosition()};
  } else {
    plain_->setPlainText(text);
    const int end = static_cast<int>(text.size());
    last_ = {text, end, end};
  }
  applying_ = false;
}

void CustomTextFormField::applyEdit() {
  TextEditValue proposed;
  if (line_) {
    proposed.text = line_->text();
    proposed.selectionStart = proposed.selectionEnd = line_->cursorPosition();
  } else {
    proposed.text = plain_->toPlainText();
    const QTextCursor cursor = plain_->textCursor();
    proposed.selectionStart = cursor.selectionStart();
    proposed.selectionEnd = cursor.selectionEnd();
  }
  // With the default filter and "ab" accepted, typing "&" proposes "ab&" and "ab" is kept. The
  // editor is written back, and as the text equals last_ neither the controller nor onChanged
  // hears of it.
  const TextEditValue kept = applyFormatters(formatters_, last_, proposed);
  // Written back only on a difference, because setting the text clears the editor's undo history.
  if (kept.text != proposed.text || kept.selectionEnd != proposed.selectionEnd) {
    applying_ = true;
    if (line_) {
      line_->setText(kept.text);
      line_->setCursorPosition(kept.selectionEnd);
    } else {
      plain_->setPlainText(kept.text);
      QTextCursor cursor = plain_->textCursor();
      // QTextCursor refuses a position outside the document, so a formatter's cursor is held
      // between 0 and the text's length.
      cursor.setPosition(qBound(0, kept.selectionEnd, static_cast<int>(kept.text.size())));
      plain_->setTextCursor(cursor);
    }
    applying_ = false;
  }
  const bool changed = kept.text != last_.text;
  // Must come before the controller and onChanged are called: either can lead back into showText,
  // and assigning later would overwrite the value stored there.
  last_ = kept;
  if (!changed) {
    return;
  }
  interacted_ = true;
  if (controller_) {
    controller_->setText(kept.text);
  }
  if (args_.onChanged) {
    args_.onChanged(kept.text);
  }
  const AutovalidateMode autovalidate = mode();
  // Runs after onChanged, so the validator sees whatever that callback has changed.
  if (autovalidate == AutovalidateMode::always ||
      (autovalidate == AutovalidateMode::onUserInteraction && interacted_)) {
    validate();
  }
}

// The field's own mode wins over the form's. It is looked up at each changed text, so a form that
// switches its mode affects the next edit without a rebuild.
AutovalidateMode CustomTextFormField::mode() const {
  if (args_.autovalidateMode) {
    return *args_.autovalidateMode;
  }
  return form_ ? form_->autovalidateMode() : AutovalidateMode::disabled;
}

// An empty optional means valid. A validator that returns an empty string still makes the field
// invalid, just with no message to show.
bool CustomTextFormField::validate() {
  std::optional<QString> error;
  if (args_.validator) {
    error = args_.validator(text());
  }
  decoration_->setError(error.value_or(QString()));
  decoration_->setLook(inputDecorationLook());
  return !error.has_value();
}

// Clears the error and the interaction mark; the text and the controller keep their content.
void CustomTextFormField::reset() {
  decoration_->setError(QString());
  interacted_ = false;
}

// onTap watches the press without consuming it: the event goes on to the base filter, so the press
// still places the cursor.
bool CustomTextFormField::eventFilter(QObject* watched, QEvent* event) {
  if (plain_ && watched == plain_->viewport() && event->type() == QEvent::MouseButtonPress &&
      args_.onTap) {
    args_.onTap();
  }
  if (watched == editor()) {
    switch (event->type()) {
      case QEvent::FocusIn:
        decoration_->setFocused(true);
        break;
      case QEvent::FocusOut:
        decoration_->setFocused(false);
        break;
      case QEvent::MouseButtonPress:
        if (args_.onTap) {
          args_.onTap();
        }
        break;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}
