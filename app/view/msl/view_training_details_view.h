#pragma once

#include <QList>
#include <memory>

#include "state/screen.h"

class HandlingWidget;
class QVBoxLayout;
class ViewTrainingDetailsCon;

// The trainee summary ("/ViewTrainingDetailsView" {id, name}), titled with
// the name: a card per answer row with the last training, the items and
// kinds with their counts, the average evaluation and "Show the Details",
// which opens the trainee's records. Registers ViewTrainingDetailsCon for its
// route.
class ViewTrainingDetailsView : public Screen {
  Q_OBJECT

 public:
  explicit ViewTrainingDetailsView(QWidget* parent = nullptr);

  void refresh() override;

  const std::shared_ptr<ViewTrainingDetailsCon>& controller() const { return controller_; }
  HandlingWidget* handling() const { return handling_; }
  // The cards on show, in order.
  const QList<QWidget*>& cards() const { return cards_; }
  // The texts of a card, one a line, in order.
  static QStringList linesOf(const QWidget* card);

 private:
  QWidget* summaryCard(int row, QWidget* parent);

  std::shared_ptr<ViewTrainingDetailsCon> controller_;
  HandlingWidget* handling_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  QList<QWidget*> cards_;
};
