#include "screen.h"

#include "appearance.h"
#include "controller.h"

Screen::Screen(QWidget* parent) : QWidget(parent) {
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] { refresh(); });
}

void Screen::follow(std::shared_ptr<Controller> controller) {
  if (!controller) {
    return;
  }
  connect(controller.get(), &Controller::updated, this, [this] { refresh(); });
  followed_.push_back(std::move(controller));
}

bool Screen::refusesBack() {
  return backHandler_ && backHandler_();
}
