/*
 * Hands out one process-wide, changeable set of limits, created on first use.
 */
#include "time_limits.h"

TimeLimits& TimeLimits::current() {
  static TimeLimits limits;
  return limits;
}
