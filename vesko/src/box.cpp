#include "vesko/box.h"

#include "vesko/errors.h"
#include "vesko/vesko.h"

namespace vesko {

bool defaultCompactionStrategy(std::int64_t entries, std::int64_t deletedEntries) {
  // With no entries the ratio is infinite.
  return deletedEntries > 60 &&
         (entries == 0 ||
          static_cast<double>(deletedEntries) / static_cast<double>(entries) > 0.15);
}

bool deadBytesCompactionStrategy(std::uint64_t fileLength, std::uint64_t liveBytes) {
  const std::uint64_t dead = fileLength > liveBytes ? fileLength - liveBytes : 0;
  return dead > kDeadBytesFloor && dead > liveBytes;
}

BoxBaseImpl::BoxBaseImpl(VeskoImpl& engine,
                         std::string name,
                         std::unique_ptr<StorageBackend> storage,
                         EventDispatcher dispatcher)
    : engine_(engine),
      name_(std::move(name)),
      storage_(std::move(storage)),
      notifier_(std::move(dispatcher)),
      keystore_(this, &notifier_) {}

BoxBaseImpl::~BoxBaseImpl() = default;

void BoxBaseImpl::checkOpen() const {
  if (!open_) {
    throw VeskoError("Box has already been closed.");
  }
}

IndexView<ProjectKey> BoxBaseImpl::keys() const {
  checkOpen();
  return keystore_.getKeys();
}

std::size_t BoxBaseImpl::length() const {
  checkOpen();
  return keystore_.length();
}

bool BoxBaseImpl::containsKey(const Key& key) const {
  checkOpen();
  return keystore_.containsKey(key);
}

void BoxBaseImpl::_writeFrames(std::vector<Frame> frames) {
  checkOpen();
  if (frames.empty()) {
    return;
  }
  // Everything that could refuse the batch is tested before anything changes. The file is
  // written before the index takes the batch: the call returns only when both are done, so no
  // reader sees the difference, and a failed write leaves the index untouched.
  keystore_.checkBindings(frames);
  storage_->checkFrames(frames);
  storage_->writeFrames(frames);
  if (!keystore_.beginTransaction(std::move(frames))) {
    return;
  }
  keystore_.commitTransaction();
  performCompactionIfNeeded();
}

void BoxBaseImpl::_writeEncoded(EncodedFrames batch) {
  checkOpen();
  if (batch.frames_.empty()) {
    return;
  }
  // As _writeFrames, with the frames' checks and encoding done by the batch.
  keystore_.checkBindings(batch.frames_);
  storage_->writeEncoded(batch.frames_, batch.bytes_);
  if (!keystore_.beginTransaction(std::move(batch.frames_))) {
    return;
  }
  keystore_.commitTransaction();
  performCompactionIfNeeded();
}

void BoxBaseImpl::delete_(const Key& key) {
  deleteAll({key});
}

void BoxBaseImpl::deleteAll(const std::vector<Key>& keys) {
  checkOpen();
  std::vector<Frame> frames;
  for (const Key& key : keys) {
    if (keystore_.containsKey(key)) {
      frames.push_back(Frame::deletion(key));
    }
  }
  _writeFrames(std::move(frames));
}

std::size_t BoxBaseImpl::clear() {
  checkOpen();
  storage_->clear();
  return keystore_.clear();
}

void BoxBaseImpl::performCompactionIfNeeded() {
  if (defaultCompactionStrategy(static_cast<std::int64_t>(keystore_.length()),
                                keystore_.deletedEntries()) ||
      deadBytesCompactionStrategy(storage_->fileLength(), keystore_.liveBytes())) {
    compact();
  }
}

void BoxBaseImpl::compact() {
  checkOpen();
  // Deletions of keys that were not there are dead without a frame they replaced.
  if (keystore_.deletedEntries() == 0 && storage_->fileLength() == keystore_.liveBytes()) {
    return;
  }
  std::vector<Frame*> frames;
  frames.reserve(keystore_.length());
  for (Frame& frame : keystore_.frames()) {
    frames.push_back(&frame);
  }
  storage_->compact(std::move(frames));
  keystore_.resetDeletedEntries();
}

void BoxBaseImpl::initialize() {
  storage_->initialize(engine_, keystore_, false);
}

void BoxBaseImpl::stopUsing() {
  open_ = false;
  keystore_.close();
  engine_.unregisterBox(name_);
}

void BoxBaseImpl::close() {
  if (!open_) {
    return;
  }
  // Unregistering may drop the engine's reference, the last one.
  auto self = shared_from_this();
  stopUsing();
  storage_->close();
}

void BoxBaseImpl::deleteFromDisk() {
  auto self = shared_from_this();
  if (open_) {
    stopUsing();
  }
  storage_->deleteFromDisk();
}

}  // namespace vesko
