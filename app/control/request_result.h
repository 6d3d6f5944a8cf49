#pragma once

#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

#include "control/status_request.h"

// The two-way result of a request: either a failure kind or a value, never
// both. A plain value type; copy it freely.
template <class T>
class RequestResult {
 public:
  RequestResult(StatusRequest failure) : state_(failure) {}  // NOLINT: implicit by design
  RequestResult(T value) : state_(std::move(value)) {}       // NOLINT: implicit by design

  bool isFailure() const { return std::holds_alternative<StatusRequest>(state_); }
  bool hasValue() const { return !isFailure(); }

  // Each accessor throws std::logic_error when the result holds the other side.
  StatusRequest failure() const {
    if (!isFailure()) {
      throw std::logic_error("RequestResult holds a value, not a failure");
    }
    return std::get<StatusRequest>(state_);
  }
  const T& value() const& {
    if (isFailure()) {
      throw std::logic_error("RequestResult holds a failure, not a value");
    }
    return std::get<T>(state_);
  }
  T&& value() && {
    if (isFailure()) {
      throw std::logic_error("RequestResult holds a failure, not a value");
    }
    return std::get<T>(std::move(state_));
  }

  // Calls onFailure(StatusRequest) or onValue(const T&) and returns what it
  // returns; both must return the same type (or void).
  template <class OnFailure, class OnValue>
  auto fold(OnFailure&& onFailure, OnValue&& onValue) const {
    if (isFailure()) {
      return std::forward<OnFailure>(onFailure)(std::get<StatusRequest>(state_));
    }
    return std::forward<OnValue>(onValue)(std::get<T>(state_));
  }

 private:
  std::variant<StatusRequest, T> state_;
};
