#pragma once

#include <qcoro/qcorotask.h>

#include <QList>

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "state/off_ui_thread.h"
#include "vesko/box.h"
#include "vesko/encoded_frames.h"
#include "vesko/key.h"
#include "vesko/value.h"

// Long lists kept in boxes of any values (thousands of maps under one key: the announcements,
// the drug stores, the pharmacies, the colleagues), written and read with their long work off the
// UI thread. A box is the UI thread's: what touches it stays there and is short (the bytes of one
// key's frame read from the box file, one write of frames encoded ahead), and the rest (encoding,
// decoding, converting, filtering, freeing) runs on the thread of offUiThread. A copy of a stored
// list of 20,000 maps alone held the UI thread 30 to 70 ms; converting it as long again.
//
// Every write of such a list goes through replaceStored or putStored, so that a read made before
// it can tell (StoredVersion) that it is out of date.

// What one key of a box held when it was taken: the key's frame as the box file holds it, or, when
// those bytes could not be had, a copy of the value. A plain value type; any thread may take it.
class StoredCopy {
 public:
  StoredCopy() = default;

  // The value, null for a key that was absent. Throws when the bytes hold no whole frame of
  // plain values (their file changed under the read). Any thread; once.
  vesko::Value take() &&;

 private:
  friend StoredCopy storedCopy(const vesko::BoxImpl<vesko::Value>& box, const vesko::Key& key);
  friend StoredCopy copiedValue(const vesko::BoxImpl<vesko::Value>& box, const vesko::Key& key);

  vesko::Key key_{};
  std::vector<std::uint8_t> frame_;
  std::int64_t offset_ = 0;
  std::optional<vesko::Value> value_;
};

// The key's frame read from the box file (a read of a few MiB at most); a copy of the value when
// the file cannot be read so. UI thread.
StoredCopy storedCopy(const vesko::BoxImpl<vesko::Value>& box, const vesko::Key& key);
// A copy of the value itself: the slow way, for a frame whose bytes did not read back. UI thread.
StoredCopy copiedValue(const vesko::BoxImpl<vesko::Value>& box, const vesko::Key& key);

// Which write of a key a read saw: a read-then-write (a list stored back with one entry more)
// writes only when no write came between. UI thread.
struct StoredVersion {
  const void* box = nullptr;
  std::uint64_t writes = 0;
  std::int64_t offset = -1;
  std::optional<std::uint32_t> length;

  friend bool operator==(const StoredVersion&, const StoredVersion&) = default;
};
StoredVersion storedVersion(const vesko::BoxImpl<vesko::Value>& box, const vesko::Key& key);

// The frames that put `value` under `key`, as one write. Any thread. Throws as
// EncodedFrames::encode does (a record, a date-time: values only the store's thread encodes).
vesko::EncodedFrames framesOf(vesko::Key key, vesko::Value value);
// The same for a list of the entries, in order (the records an answer's rows were read into).
vesko::EncodedFrames framesOfList(vesko::Key key, QList<vesko::Value> entries);

// The box emptied, then `frames` written. UI thread.
void replaceStored(vesko::BoxImpl<vesko::Value>& box, vesko::EncodedFrames frames);
// `frames` written over what the box holds. UI thread.
void putStored(vesko::BoxImpl<vesko::Value>& box, vesko::EncodedFrames frames);

// What `key` of `box` holds, made by `convert` into what the caller shows, off the UI thread:
// `convert` gets the value (null when the key is absent; its own, to move from) on the thread of
// offUiThread, where the value is also freed; it touches nothing of the UI thread. The box is read
// before the first suspension, so what comes back is what the box held at the call. UI thread.
template <class Convert,
          class Shown = std::remove_cvref_t<std::invoke_result_t<Convert&, vesko::Value&>>>
QCoro::Task<Shown> readStored(std::shared_ptr<const vesko::BoxImpl<vesko::Value>> box,
                              vesko::Key key,
                              Convert convert) {
  auto shared = std::make_shared<Convert>(std::move(convert));
  auto work = [shared](StoredCopy copy) {
    return [shared, copy = std::move(copy)]() mutable -> std::optional<Shown> {
      vesko::Value value;
      try {
        value = std::move(copy).take();
      } catch (const std::exception&) {
        return std::nullopt;  // read again from the box itself
      }
      return std::optional<Shown>((*shared)(value));
    };
  };
  // Made apart from their waits: g++ 12 destroys the temporaries of a co_await expression twice.
  QCoro::Task<std::optional<Shown>> reading = offUiThread(work(storedCopy(*box, key)));
  std::optional<Shown> shown = co_await std::move(reading);
  if (!shown) {
    QCoro::Task<std::optional<Shown>> again = offUiThread(work(copiedValue(*box, key)));
    shown = co_await std::move(again);
  }
  co_return std::move(*shown);
}
