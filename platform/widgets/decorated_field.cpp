/*
 * Lays out an input's label, row and error line, and paints the filled, rounded box itself. The
 * setters for look, error and focus store their state, then bring the label in line through
 * restyleLabel and ask for a repaint, where paintEvent picks the border from the same state. Focus
 * is what the caller reports through setFocused; nothing here watches the input's keyboard focus.
 */
#include "decorated_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "kept_palette.h"
#include "plain_text.h"

DecoratedField::DecoratedField(QWidget* parent) : QWidget(parent) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(4);
  box_ = new QWidget(this);
  box_->setAttribute(Qt::WA_TransparentForMouseEvents, false);
  auto* inner = new QVBoxLayout(box_);
  inner->setContentsMargins(14, 6, 12, 6);
  inner->setSpacing(0);
  label_ = new PlainLabel(box_);
  label_->setObjectName(QStringLiteral("fieldLabel"));
  label_->hide();
  inner->addWidget(label_);
  row_ = new QHBoxLayout;
  row_->setContentsMargins(0, 0, 0, 0);
  row_->setSpacing(8);
  inner->addLayout(row_);
  outer->addWidget(box_);
  // Sits in the outer layout, not in box_, so the border drawn from box_'s geometry leaves the
  // error text outside.
  errorLabel_ = new PlainLabel(this);
  errorLabel_->setObjectName(QStringLiteral("fieldError"));
  errorLabel_->setWordWrap(true);
  errorLabel_->setContentsMargins(14, 0, 12, 0);
  errorLabel_->hide();
  outer->addWidget(errorLabel_);
}

void DecoratedField::setLook(const DecorationLook& look) {
  look_ = look;
  setKeptColors(errorLabel_, {{QPalette::WindowText, look_.errorColor}});
  errorLabel_->setFont(look_.errorFont);
  restyleLabel();
  update();
}

void DecoratedField::setLabel(const QString& text) {
  label_->setText(text);
  label_->setVisible(!text.isEmpty());
}

void DecoratedField::setError(const QString& error) {
  if (error == error_) {
    return;
  }
  // Stored before restyleLabel runs, which reads error_ to choose the label's colour.
  error_ = error;
  errorLabel_->setText(error);
  errorLabel_->setVisible(!error.isEmpty());
  restyleLabel();
  update();
}

void DecoratedField::setFocused(bool focused) {
  if (focused == focused_) {
    return;
  }
  focused_ = focused;
  restyleLabel();
  update();
}

void DecoratedField::restyleLabel() {
  QFont font = focused_ ? look_.floatingLabelFont : look_.labelFont;
  // The floating label shrinks as it does in the material text fields.
  if (focused_) {
    // A font sized in points reports a pixelSize() of -1, so 15 stands in: 15 * 0.85 = 12.75
    // rounds to 13. A 12 pixel font would give 10 and is held at 11.
    font.setPixelSize(qMax(11, qRound((font.pixelSize() > 0 ? font.pixelSize() : 15) * 0.85)));
  }
  label_->setFont(font);
  setKeptColors(
      label_, {{QPalette::WindowText, error_.isEmpty()
                                          ? (focused_ ? look_.floatingLabelColor : look_.labelColor)
                                          : look_.errorColor}});
}

QRect DecoratedField::boxRect() const {
  return box_->geometry();
}

void DecoratedField::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange) {
    update();
  }
  QWidget::changeEvent(event);
}

void DecoratedField::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor border = look_.border;
  qreal width = 1;
  // Disabled wins over an error and an error over focus, so a focused field with an error keeps
  // the 1 pixel border.
  if (!isEnabled()) {
    border = look_.disabledBorder;
  } else if (!error_.isEmpty()) {
    border = look_.errorBorder;
  } else if (focused_) {
    border = look_.focusedBorder;
    width = 3;
  }
  // The pen is centred on the path, so each side moves in by half its width (1.5 at width 3) to
  // keep the stroke within the box.
  const QRectF box =
      QRectF(box_->geometry()).adjusted(width / 2, width / 2, -width / 2, -width / 2);
  QPainterPath path;
  path.addRoundedRect(box, look_.radius, look_.radius);
  painter.fillPath(path, look_.fill);
  painter.setPen(QPen(border, width));
  painter.drawPath(path);
}
