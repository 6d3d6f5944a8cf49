#pragma once

// The initial binding of the routed application.
class MyBindings {
 public:
  // Registers the one Crud of the process.
  static void dependencies();
};
