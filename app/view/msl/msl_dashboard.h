#pragma once

#include <QList>

#include "state/screen.h"

class MSLDesign;

// "MSL Dashboard" ("/MSLDashboard"): the four tiles of the MSL work (field
// reports, trainings, activities, assessments) centred in rows that wrap.
// It holds no state; it cannot be popped: back and its leading button lead
// to "/home".
class MSLDashboard : public Screen {
  Q_OBJECT

 public:
  explicit MSLDashboard(QWidget* parent = nullptr);

  const QList<MSLDesign*>& tiles() const { return tiles_; }

 private:
  QList<MSLDesign*> tiles_;
};
