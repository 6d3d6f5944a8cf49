#pragma once

#include <memory>

#include "state/screen.h"

class UserArg;

// One colleague ("/info"): the colleague row of the route's arguments, with
// the back arrow and the home action. Registers a UserArg (or uses the
// registered one) for the full-screen photo.
class UsreInfo : public Screen {
  Q_OBJECT

 public:
  explicit UsreInfo(QWidget* parent = nullptr);

 private:
  std::shared_ptr<UserArg> userArg_;
};
