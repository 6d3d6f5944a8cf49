/*
 * Builds the frame for a page's content: a column centred between two stretches, and a scroll area
 * that takes the page in.
 */
#include "view/home/centred_page.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

QVBoxLayout* centredColumn(QWidget* page, const QMargins& margins, int maxWidth, int spacing) {
  auto* centre = new QHBoxLayout(page);
  centre->setContentsMargins(margins);
  auto* column = new QWidget(page);
  column->setMaximumWidth(maxWidth);
  centre->addStretch();
  // Only the column has a stretch factor, so it grows first, up to maxWidth, and the sides share
  // what is left.
  centre->addWidget(column, 1);
  centre->addStretch();
  auto* list = new QVBoxLayout(column);
  list->setContentsMargins(0, 0, 0, 0);
  list->setSpacing(spacing);
  return list;
}

QScrollArea* verticalScroll(QWidget* page, QWidget* parent) {
  auto* scroll = new QScrollArea(parent);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(page);
  return scroll;
}
