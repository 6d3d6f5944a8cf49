#pragma once

#include <qcoro/qcorotask.h>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

#include "wait.h"

namespace await_detail {

template <class T>
struct State {
  std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
  std::exception_ptr error;
  bool done = false;
};

template <class T>
QCoro::Task<> collect(QCoro::Task<T> task, std::shared_ptr<State<T>> state) {
  try {
    if constexpr (std::is_void_v<T>) {
      co_await std::move(task);
      state->value.emplace(true);
    } else {
      state->value.emplace(co_await std::move(task));
    }
  } catch (...) {
    state->error = std::current_exception();
  }
  state->done = true;
}

}  // namespace await_detail

// Runs the event loop until the task ends (at most `timeoutMs`) and gives its
// value or rethrows its error. Unlike QCoro::waitFor it also returns when the
// task fails.
template <class T>
T awaitTask(QCoro::Task<T> task, int timeoutMs = kWaitBoundMs) {
  auto state = std::make_shared<await_detail::State<T>>();
  await_detail::collect(std::move(task), state);
  if (!runUntil([&] { return state->done; }, timeoutMs)) {
    throw std::runtime_error("the task did not end in time");
  }
  if (state->error) {
    std::rethrow_exception(state->error);
  }
  if constexpr (!std::is_void_v<T>) {
    return std::move(*state->value);
  }
}
