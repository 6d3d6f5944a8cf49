#pragma once

#include <QList>
#include <QStringList>

#include "model/design/list_rows.h"

class ElidedLabel;
class QLabel;
class QPushButton;
struct TrainingDataModel;

// One training of the records screen: five label-and-value lines (the values
// on one line, cut with an ellipsis and whole in their tooltip, so that every
// card has one height) and, for MSL staff, "Edit" and "Delete" under them. A
// card of the card list, refilled for another training as the list scrolls.
class TrainingRecordCard : public TappableCard {
  Q_OBJECT

 public:
  TrainingRecordCard(bool withButtons, QWidget* parent = nullptr);

  void showTraining(const TrainingDataModel& training);

  // "label: value" of each line, in order.
  QStringList lines() const;
  // Null without the buttons.
  QPushButton* editButton() const { return edit_; }
  QPushButton* deleteButton() const { return delete_; }

 signals:
  void editPressed();
  void deletePressed();

 private:
  void restyle();

  QList<QLabel*> labels_;
  QList<ElidedLabel*> values_;
  QPushButton* edit_ = nullptr;
  QPushButton* delete_ = nullptr;
};
