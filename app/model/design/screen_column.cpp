/*
 * Prepares the empty frame of a screen or form and returns the layout for the caller to fill.
 * formCard() expects a column such as screenColumn() gives.
 */
#include "model/design/screen_column.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "model/design/card_frame.h"
#include "model/design/my_app_bar.h"

namespace {

constexpr int kFormCardWidth = 700;

}  // namespace

QVBoxLayout* screenColumn(QWidget* screen, const QString& title, bool isBack) {
  screen->setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(screen);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(new MyAppBar(title, isBack, std::nullopt, nullptr, 70, screen));
  return layout;
}

QVBoxLayout* formCard(QWidget* screen, QVBoxLayout* outer) {
  auto* area = new QScrollArea(screen);
  area->setObjectName(QStringLiteral("formScroll"));
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->viewport()->setAutoFillBackground(false);
  // Created without a parent; setWidget() below hands it to the scroll area.
  auto* page = new QWidget;
  auto* rows = new QVBoxLayout(page);
  rows->setContentsMargins(8, 8, 8, 16);
  auto* centre = new QHBoxLayout;
  rows->addLayout(centre);
  rows->addStretch(1);  // the card is as tall as its fields
  auto* card = new CardFrame(page);
  card->setMaximumWidth(kFormCardWidth);
  centre->addStretch();
  // Stretch 1 lets the card grow first, up to its maximum. On a page 1000 wide the margins leave
  // 984, so the two side stretches share 284, 142 each.
  centre->addWidget(card, 1);
  centre->addStretch();
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(8, 14, 8, 18);
  column->setSpacing(0);
  area->setWidget(page);
  outer->addWidget(area, 1);
  return column;
}
