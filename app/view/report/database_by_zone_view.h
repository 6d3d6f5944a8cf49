#pragma once

#include "state/screen.h"

class ZoneWidget;

// "/DatabaseByZoneView": the zones list; a plain back goes home.
class DatabaseByZoneView : public Screen {
  Q_OBJECT

 public:
  explicit DatabaseByZoneView(QWidget* parent = nullptr);

  ZoneWidget* zones() const { return zones_; }

 private:
  ZoneWidget* zones_ = nullptr;
};
