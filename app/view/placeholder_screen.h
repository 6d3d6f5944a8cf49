#pragma once

#include <QString>

#include "state/screen.h"

// Stands in for a screen that is not built yet: shows its route's name.
class PlaceholderScreen : public Screen {
  Q_OBJECT

 public:
  explicit PlaceholderScreen(const QString& routeName, QWidget* parent = nullptr);

  QString routeName() const { return routeName_; }

 private:
  QString routeName_;
};
