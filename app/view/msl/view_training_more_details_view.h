#pragma once

#include <memory>

#include "state/screen.h"

class CardList;
class HandlingWidget;
class TrainingMoreDetailsCon;

// One trainee's trainings ("/ViewTrainingMoreDetailsView" {userID, name}),
// titled with the name: a card per training, with "Edit" and "Delete" for
// MSL staff. Registers TrainingMoreDetailsCon for its route.
class ViewTrainingMoreDetailsView : public Screen {
  Q_OBJECT

 public:
  explicit ViewTrainingMoreDetailsView(QWidget* parent = nullptr);

  void refresh() override;

  const std::shared_ptr<TrainingMoreDetailsCon>& controller() const { return controller_; }
  HandlingWidget* handling() const { return handling_; }
  CardList* cards() const { return cards_; }

 private:
  QWidget* recordCard(bool withButtons, QWidget* parent = nullptr);

  std::shared_ptr<TrainingMoreDetailsCon> controller_;
  HandlingWidget* handling_ = nullptr;
  CardList* cards_ = nullptr;
};
