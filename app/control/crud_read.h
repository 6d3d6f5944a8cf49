#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QString>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

#include "control/crud_rows.h"
#include "control/crud_transport.h"
#include "control/form_encoder.h"
#include "control/json_reading.h"
#include "control/json_view.h"
#include "state/live_token.h"
#include "state/off_ui_thread.h"
#include "state/session.h"

// A form post whose answer is parsed once and read off the UI thread, shared by the request
// clients.

// What a post and its reading came to.
template <class Built>
struct ReadAnswer {
  // A transport failure, or the answer unreadable (told on standard output).
  std::optional<TransportFailure> failure;
  // Nothing: the reading found nothing to give (e.g. a status other than "success").
  std::optional<Built> built;
};

// Reads an answer, known to be an object, off the UI thread: touches nothing of the UI thread
// (give it copies) and may throw to call the answer unreadable.
template <class Built>
using AnswerRead = std::function<std::optional<Built>(const JsonView& answer)>;

// Posts `fields` (dbName already first) to `endpoint` as postFields does; the answer is parsed
// once and given to `read` off the UI thread. An answer that is no JSON object, or that `read`
// refuses, is the failure unreadable. A session that ended meanwhile throws SessionEnded here;
// a reading that `live` gave up (before it began, or in mapRows) throws ReadingGivenUp.
template <class Built>
QCoro::Task<ReadAnswer<Built>> postAndRead(QString endpoint,
                                           FormFields fields,
                                           AnswerRead<Built> read,
                                           LiveToken live = Session::liveToken()) {
  const quint64 session = Session::current();
  QCoro::Task<HttpAnswer> sending = postFields(endpoint, std::move(fields));
  const HttpAnswer http = co_await std::move(sending);
  if (http.failure) {
    if (http.failure->kind == TransportFailure::Kind::unreadable) {
      unreadableAnswer(endpoint, http.failure->description);
    }
    co_return ReadAnswer<Built>{http.failure, std::nullopt};
  }
  struct Outcome {
    std::optional<Built> built;
    QString unreadable;        // why it cannot be read
    bool wholeAnswer = false;  // the body itself is no JSON object, not one of its rows
    bool givenUp = false;
  };
  auto work = [body = http.body, read = std::move(read), live = std::move(live)]() -> Outcome {
    if (!live.isLive()) {
      return {std::nullopt, {}, false, true};
    }
    const ParsedJson parsed(body);
    if (std::optional<QString> why = whyNoAnswerObject(parsed)) {
      return {std::nullopt, *why, true, false};
    }
    try {
      return {read(parsed.root()), {}, false, false};
    } catch (const ReadingGivenUp&) {
      return {std::nullopt, {}, false, true};
    } catch (const std::exception& error) {
      return {std::nullopt, QString::fromUtf8(error.what()), false, false};
    }
  };
  // Made apart from its wait: g++ 12 destroys the temporaries of a co_await expression twice.
  QCoro::Task<Outcome> working = offUiThread(std::move(work));
  Outcome outcome = co_await std::move(working);
  Session::require(session);
  if (outcome.givenUp) {
    throw ReadingGivenUp();
  }
  if (!outcome.unreadable.isEmpty()) {
    // Told as the other clients tell it: with the start of an answer that is no JSON object.
    co_return ReadAnswer<Built>{unreadableAnswer(endpoint, outcome.unreadable,
                                                 outcome.wholeAnswer ? http.body : QByteArray()),
                                std::nullopt};
  }
  co_return ReadAnswer<Built>{std::nullopt, std::move(outcome.built)};
}
