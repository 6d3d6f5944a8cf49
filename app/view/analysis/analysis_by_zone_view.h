#pragma once

#include "state/screen.h"

class ZoneWidget;

// "/AnalysisByZoneView": the zones that have reports under the app bar
// "Analysis By Zone" whose arrow replaces every route with "/home"; one row
// per answer row, never merged. A tap opens that zone's representatives,
// "/AnalysisByName" {zone}. A plain back goes home.
class AnalysisByZoneView : public Screen {
  Q_OBJECT

 public:
  explicit AnalysisByZoneView(QWidget* parent = nullptr);

  ZoneWidget* zones() const { return zones_; }

 private:
  ZoneWidget* zones_ = nullptr;
};
