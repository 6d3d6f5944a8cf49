#pragma once

#include <QList>

#include "model/analysis/label_count.h"
#include "model/design/card_frame.h"

class QLabel;
class QVBoxLayout;

// A card headed "<title> :" with one row per entry: the label at the start,
// its count at the end. Follows the theme. Owns its rows through Qt
// parenting; UI thread only.
class CountTable : public CardFrame {
  Q_OBJECT

 public:
  CountTable(const QString& title, QWidget* parent = nullptr);

  // Replaces the rows.
  void setEntries(const LabelCounts& entries);

  QString heading() const;
  // Each row as "label | count", in order.
  QStringList rowTexts() const;

 private:
  void restyle();

  QLabel* heading_{};
  QVBoxLayout* rows_{};
  QList<std::pair<QLabel*, QLabel*>> cells_;
};
