/*
 * Awaits one task and prints a std::exception it throws; other exception types pass through.
 */
#include "control/send_notice.h"

#include <exception>

#include "state/async.h"

QCoro::Task<> sendNotice(QCoro::Task<std::optional<QJsonValue>> sending) {
  try {
    co_await std::move(sending);
  } catch (const std::exception&) {
    printUncaught(std::current_exception());
  }
}
