#pragma once

#include <QString>

#include "state/screen.h"

// Stands in for a screen that is not built yet: its route's name under the
// shared app bar, whose arrow goes back; routes that go home also show the
// home button.
class PlaceholderScreen : public Screen {
  Q_OBJECT

 public:
  PlaceholderScreen(const QString& routeName, bool goesHome, QWidget* parent = nullptr);

  QString routeName() const { return routeName_; }

 private:
  QString routeName_;
};
