#include "controller.h"

void Controller::close() {
  if (closed_) {
    return;
  }
  closed_ = true;
  onClose();
}
