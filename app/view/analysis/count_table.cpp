/*
 * Fills a card with a heading and rows of label and count, and keeps the label pairs in cells_ as
 * the record of which rows exist. setEntries() first brings that list to the length of the new
 * entries and then rewrites the texts; restyle() walks the same list when the theme changes.
 */
#include "view/analysis/count_table.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "widgets/plain_text.h"

CountTable::CountTable(const QString& title, QWidget* parent) : CardFrame(parent) {
  setObjectName(QStringLiteral("countTable"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(22, 16, 22, 16);
  column->setSpacing(6);
  heading_ = new PlainLabel(title + QStringLiteral(" :"), this);
  heading_->setObjectName(QStringLiteral("countTableHeading"));
  column->addWidget(heading_);
  rows_ = new QVBoxLayout;
  rows_->setSpacing(4);
  column->addLayout(rows_);
  restyle();
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] { restyle(); });
}

QString CountTable::heading() const {
  return heading_->text();
}

void CountTable::setEntries(const LabelCounts& entries) {
  // Rows already there are reused: a filter changes the texts, seldom the number.
  while (cells_.size() > entries.size()) {
    auto [label, count] = cells_.takeLast();
    // The parent is the row widget holding both labels, so this one delete removes the pair and
    // takes the row out of the layout. Going from 5 rows to 3 drops the last two.
    delete label->parentWidget();
  }
  // Used for new rows only; the others were styled when made or by restyle().
  const TextStyle style = fontStyle15();
  while (cells_.size() < entries.size()) {
    auto* row = new QWidget(this);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* label = new PlainLabel(row);
    label->setWordWrap(true);
    auto* count = new PlainLabel(row);
    count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    style.applyTo(label);
    style.applyTo(count);
    line->addWidget(label, 1);
    line->addWidget(count, 0);
    rows_->addWidget(row);
    cells_.append(std::make_pair(label, count));
  }
  // Both lists have the same length here, so one index serves both.
  for (qsizetype i = 0; i < entries.size(); ++i) {
    cells_[i].first->setText(entries[i].label);
    cells_[i].second->setText(QString::number(entries[i].count));
  }
}

QStringList CountTable::rowTexts() const {
  QStringList texts;
  for (const auto& [label, count] : cells_) {
    texts << label->text() + QStringLiteral(" | ") + count->text();
  }
  return texts;
}

void CountTable::restyle() {
  fontStyle20w500().applyTo(heading_);
  const TextStyle style = fontStyle15();
  for (const auto& [label, count] : cells_) {
    style.applyTo(label);
    style.applyTo(count);
  }
  update();
}
