/*
 * Builds the scrolling page that keeps one column centred and limited in width, and the centred
 * labels placed in it.
 */
#include "centred_column.h"

#include <QHBoxLayout>
#include <QScrollArea>

#include "widgets/plain_text.h"

CentredColumn centredColumn(int maxWidth, std::optional<QMargins> margins, QWidget* parent) {
  auto* scroll = new QScrollArea(parent);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  auto* page = new QWidget;
  auto* centre = new QHBoxLayout(page);
  if (margins) {
    centre->setContentsMargins(*margins);
  }
  auto* column = new QWidget(page);
  column->setMaximumWidth(maxWidth);
  // Only the column has a stretch factor, so it grows first; the spacers share what is left beyond
  // maxWidth. A limit of 520 in 1000 free pixels leaves 240 on each side.
  centre->addStretch();
  centre->addWidget(column, 1);
  centre->addStretch();
  scroll->setWidget(page);
  return {scroll, column};
}

QLabel* centredLabel(const QString& text, QWidget* parent) {
  auto* label = new PlainLabel(text, parent);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  return label;
}
