#include "model/design/list_reload.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/design/waiting_indicator.h"
#include "model/theme/apptextstyle.h"

QWidget* loadingBlock(const QString& text, QWidget* parent) {
  auto* block = new QWidget(parent);
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(20, 10, 20, 10);
  column->addWidget(new WaitingIndicator(25, Qt::AlignCenter, block));
  auto* label = new QLabel(text, block);
  label->setObjectName(QStringLiteral("loadingText"));
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignCenter);
  // In its font from the start: the block is a hidden page of its stack,
  // whose size a later font change would reach only at some later layout,
  // moving the fields below it then.
  fontStyle15Bold().applyTo(label);
  column->addWidget(label);
  return block;
}

QToolButton* reloadButton(const char* name, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoRaise(true);
  button->setCursor(Qt::PointingHandCursor);
  button->setFocusPolicy(Qt::NoFocus);
  button->setIconSize(QSize(20, 20));
  button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
  return button;
}
