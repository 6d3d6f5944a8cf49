/*
 * Holds the one shared set of limits, made on first use.
 */
#include "answer_limits.h"

AnswerLimits& AnswerLimits::current() {
  static AnswerLimits limits;
  return limits;
}
