/*
 * Refreshes a screen when the theme or a followed controller changes, then announces it through
 * ScreenBuilds.
 */
#include "screen.h"

#include "appearance.h"
#include "controller.h"

ScreenBuilds& ScreenBuilds::instance() {
  static ScreenBuilds* builds = new ScreenBuilds;  // lives until the process ends
  return *builds;
}

Screen::Screen(QWidget* parent) : QWidget(parent) {
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] {
    // Refresh comes before the signal, so listeners find the screen already up to date.
    refresh();
    emit ScreenBuilds::instance().built(this);
  });
}

void Screen::follow(std::shared_ptr<Controller> controller) {
  if (!controller) {
    return;
  }
  connect(controller.get(), &Controller::updated, this, [this] {
    refresh();
    emit ScreenBuilds::instance().built(this);
  });
  followed_.push_back(std::move(controller));
}

bool Screen::refusesBack() {
  // Without a handler the back is not refused.
  return backHandler_ && backHandler_();
}
