#pragma once

#include "state/screen.h"

class NameWidget;

// "/DatabaseByNameView" {zone?}: the representatives list. Without arguments
// (a leader's own zones) it is titled "Daily Report", from the zones list it
// carries the zone's name.
class DatabaseByNameView : public Screen {
  Q_OBJECT

 public:
  explicit DatabaseByNameView(QWidget* parent = nullptr);

  NameWidget* names() const { return names_; }

 private:
  NameWidget* names_ = nullptr;
};
