/*
 * Lays out the frame that forms and details share: a scrolling page with one centred card, and a
 * column headed by the app bar.
 */
#include "model/design/card_page.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "model/design/card_frame.h"
#include "model/design/my_app_bar.h"

CardPage::CardPage(QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  auto* page = new QWidget;
  auto* centre = new QHBoxLayout(page);
  centre->setContentsMargins(12, 12, 12, 24);
  card_ = new CardFrame(page);
  card_->setMaximumWidth(700);
  centre->addStretch();
  // The card takes the width first, up to its maximum; the stretches share the rest. On a page
  // 1000 wide, 976 remain inside the margins and 138 go to each side.
  centre->addWidget(card_, 1, Qt::AlignTop);
  centre->addStretch();
  column_ = new QVBoxLayout(card_);
  column_->setContentsMargins(12, 14, 12, 16);
  column_->setSpacing(0);
  setWidget(page);
}

QVBoxLayout* appBarColumn(QWidget* screen, const QString& title, bool isBack) {
  auto* layout = new QVBoxLayout(screen);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(new MyAppBar(title, isBack, std::nullopt, nullptr, 70, screen));
  return layout;
}
