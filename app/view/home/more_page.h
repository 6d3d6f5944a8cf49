#pragma once

#include <QPointer>
#include <memory>

#include "state/screen.h"

class CustomListTile2;
class HomePageCon;

// The Settings tab: the product card, then the rows "Change Mode", "Change
// Database Time", "Share the Kestalon", "Contact Us", "About" and "Log Out".
// Uses the registered HomePageCon (registering one when there is none).
class MorePage : public Screen {
  Q_OBJECT

 public:
  explicit MorePage(QWidget* parent = nullptr);

  void refresh() override;

 private:
  std::shared_ptr<HomePageCon> controller_;
  QPointer<CustomListTile2> mode_;
};
