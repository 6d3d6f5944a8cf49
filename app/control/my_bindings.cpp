/*
 * Puts one shared Crud into the service container for later look-ups.
 */
#include "my_bindings.h"

#include <memory>

#include "control/crud.h"
#include "state/services.h"

void MyBindings::dependencies() {
  Services::instance().put(std::make_shared<Crud>());
}
