#pragma once

// Boxes: named, persistent maps from integer or text keys to values, with every record held in
// memory. Reads never touch the disk; a write returns when its frames are in the box file and in
// memory, and a failed write throws having changed neither. A box
// is made and owned by the engine (std::shared_ptr), which must outlive it; after close() every
// operation throws. One thread.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "vesko/box_value_traits.h"
#include "vesko/change_notifier.h"
#include "vesko/encoded_frames.h"
#include "vesko/keystore.h"
#include "vesko/storage_backend.h"

namespace vesko {

class VeskoImpl;

// Whether a box with `entries` records and `deletedEntries` dead frames is worth compacting.
bool defaultCompactionStrategy(std::int64_t entries, std::int64_t deletedEntries);

// Dead bytes up to this many are left however few the live ones are.
inline constexpr std::uint64_t kDeadBytesFloor = 4u << 20;
// Whether a box file of `fileLength` bytes, `liveBytes` of them in live frames, is worth
// compacting for its dead bytes alone: they are more than the live ones and than
// kDeadBytesFloor. Large records written again and again (a note with a photo, stored whole at
// every keystroke) would otherwise fill the disk long before their frames are many.
bool deadBytesCompactionStrategy(std::uint64_t fileLength, std::uint64_t liveBytes);

class BoxBaseImpl : public std::enable_shared_from_this<BoxBaseImpl> {
 public:
  BoxBaseImpl(VeskoImpl& engine,
              std::string name,
              std::unique_ptr<StorageBackend> storage,
              EventDispatcher dispatcher);
  virtual ~BoxBaseImpl();
  BoxBaseImpl(const BoxBaseImpl&) = delete;
  BoxBaseImpl& operator=(const BoxBaseImpl&) = delete;

  // The name, lower case.
  const std::string& name() const { return name_; }
  bool isOpen() const { return open_; }
  bool lazy() const { return false; }
  // The box file.
  const std::string& path() const { return storage_->path(); }
  // Where opening the box kept its whole file ("<box file>.damaged") before it rewrote a damaged
  // file; none when the file was whole or no copy was asked for.
  const std::optional<std::string>& damagedCopy() const { return storage_->damagedCopy(); }
  // How many frames opening the box could not read (0 when its file was whole).
  std::size_t unreadFrames() const { return storage_->unreadFrames(); }
  // The records whose last frame opening the box could not read, in key order: each holds what
  // its frame before held, or is gone when it had none.
  const std::vector<Key>& unreadKeys() const { return storage_->unreadKeys(); }
  // Damaged bytes hid which records they held: records may have gone unread beyond
  // unreadKeys().
  bool unreadUncounted() const { return storage_->unreadUncounted(); }
  // The value type as messages name it ("String", "dynamic", a record class).
  virtual std::string valueTypeName() const = 0;
  virtual const std::type_info& valueType() const = 0;

  // All keys in key order, evaluated lazily; valid until the next write.
  IndexView<ProjectKey> keys() const;
  std::size_t length() const;
  bool isEmpty() const { return length() == 0; }
  bool isNotEmpty() const { return length() > 0; }
  bool containsKey(const Key& key) const;

  // Removes a key; writes nothing when it is absent.
  void delete_(const Key& key);
  // One deletion frame for each given key that is present, in order.
  void deleteAll(const std::vector<Key>& keys);
  // Empties the file and the box; returns the number of records removed.
  std::size_t clear();
  // Rewrites the file with only the live frames.
  void compact();

  // Loads the box; called once by the engine.
  void initialize();
  void close();
  // Closes the box and deletes its files.
  void deleteFromDisk();

  ChangeNotifier& changeNotifier() { return notifier_; }
  const Keystore& keystore() const { return keystore_; }

 protected:
  void checkOpen() const;
  void _writeFrames(std::vector<Frame> frames);
  void _writeEncoded(EncodedFrames batch);
  void performCompactionIfNeeded();
  std::int64_t nextAutoKey() { return keystore_.autoIncrement(); }

 private:
  void stopUsing();

  VeskoImpl& engine_;
  std::string name_;
  std::unique_ptr<StorageBackend> storage_;
  ChangeNotifier notifier_;
  Keystore keystore_;
  bool open_ = true;
};

// A box of value type E: Value for any values, one kind of value (std::string, std::int64_t,
// double, bool, Bytes, IntList, ...), or a record class.
template <class E>
class BoxImpl final : public BoxBaseImpl {
 public:
  using Traits = BoxValueTraits<E>;
  using In = typename Traits::In;
  using Out = typename Traits::Out;

  using BoxBaseImpl::BoxBaseImpl;

  std::string valueTypeName() const override { return Traits::name(); }
  const std::type_info& valueType() const override { return typeid(E); }

  // The value of a key, or defaultValue. TypeError when the stored value is not an E.
  Out get(const Key& key, Out defaultValue = Out()) const {
    checkOpen();
    const Frame* frame = keystore().get(key);
    return frame != nullptr ? Traits::fromValue(frame->value) : std::move(defaultValue);
  }
  // The value at a position in key order; RangeError outside 0 to length - 1.
  Out getAt(std::size_t index) const {
    checkOpen();
    return Traits::fromValue(keystore().getAt(index).value);
  }

  struct ProjectOut {
    Out operator()(const Frame& f) const { return Traits::fromValue(f.value); }
  };
  // All values in key order, evaluated lazily; valid until the next write.
  IndexView<ProjectOut> values() const {
    checkOpen();
    return IndexView<ProjectOut>(&keystore().index());
  }

  void put(Key key, In value) {
    std::vector<Frame> frames;
    frames.emplace_back(std::move(key), Traits::toValue(std::move(value)));
    _writeFrames(std::move(frames));
  }
  // One frame per entry, in order, written as one batch.
  void putAll(std::vector<std::pair<Key, In>> entries) {
    std::vector<Frame> frames;
    frames.reserve(entries.size());
    for (auto& [key, value] : entries) {
      frames.emplace_back(std::move(key), Traits::toValue(std::move(value)));
    }
    _writeFrames(std::move(frames));
  }
  // Writes a batch encoded ahead (EncodedFrames::encode, on any thread) as putAll would have
  // written its entries; a box of any values only.
  void putEncoded(EncodedFrames batch) requires std::same_as<E, Value> {
    _writeEncoded(std::move(batch));
  }
  void putAt(std::size_t index, In value) {
    checkOpen();
    Key key = keystore().getAt(index).key;
    put(std::move(key), std::move(value));
  }
  // Stores the value under the next automatic key and returns the key.
  std::int64_t add(In value) {
    checkOpen();
    std::int64_t key = nextAutoKey();
    put(key, std::move(value));
    return key;
  }
  std::vector<std::int64_t> addAll(std::vector<In> values) {
    checkOpen();
    std::vector<std::int64_t> keys;
    keys.reserve(values.size());
    std::vector<Frame> frames;
    frames.reserve(values.size());
    for (auto& value : values) {
      keys.push_back(nextAutoKey());
      frames.emplace_back(keys.back(), Traits::toValue(std::move(value)));
    }
    _writeFrames(std::move(frames));
    return keys;
  }
};

}  // namespace vesko
