#pragma once

// The request client whose answers come as a two-way result; one instance
// lives in the service container from the start of the routed application.
class Crud {
 public:
  Crud() = default;
};
