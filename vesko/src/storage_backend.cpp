#include "vesko/storage_backend.h"

#include <algorithm>
#include <exception>
#include <iostream>

#include "vesko/buffered_file.h"
#include "vesko/errors.h"
#include "vesko/frame_io.h"
#include "vesko/keystore.h"

namespace vesko {
namespace {

constexpr std::size_t kWriteChunk = 1 << 20;
constexpr std::size_t kCopyChunk = 1 << 20;

std::string compactionPathOf(const std::string& boxPath) {
  // NAME.vesko -> NAME.veskoc
  return boxPath + "c";
}

}  // namespace

std::string damagedCopyPath(const std::string& boxPath, int n) {
  std::string copy = boxPath + ".damaged";
  return n == 0 ? copy : copy + "." + std::to_string(n);
}

void removeDamagedCopies(FileSystem& fs, const std::string& boxPath, int from) {
  if (from == 0) {
    fs.removeFile(damagedCopyPath(boxPath, 0) + ".part");
  }
  // Earlier versions kept any number of copies: go on while there are more.
  for (int n = from; n < kKeptCopies || fs.fileExists(damagedCopyPath(boxPath, n)); ++n) {
    fs.removeFile(damagedCopyPath(boxPath, n));
  }
}

StorageBackendVm::StorageBackendVm(std::shared_ptr<FileSystem> fileSystem,
                                   std::string boxPath,
                                   std::unique_ptr<FileLock> lock,
                                   VeskoImpl* engine,
                                   OpenOptions options)
    : fs_(std::move(fileSystem)),
      path_(std::move(boxPath)),
      compactionPath_(compactionPathOf(path_)),
      lock_(std::move(lock)),
      engine_(engine),
      options_(options) {
  std::size_t cut = path_.find_last_of(FileSystem::separator());
  directory_ = cut == std::string::npos ? std::string(".") : path_.substr(0, cut);
}

StorageBackendVm::~StorageBackendVm() {
  // Never closed: let go of the handles as the end of the process would.
  file_.reset();
  lock_.reset();
}

void StorageBackendVm::open() {
  file_ = fs_->open(path_, OpenMode::kReadWrite);
  writeOffset_ = file_->length();
}

void StorageBackendVm::initialize(const TypeRegistry& registry, Keystore& keystore, bool) {
  if (registry_ != nullptr) {
    throw VeskoError("The storage of this box has already been initialized.");
  }
  registry_ = &registry;
  writer_ = std::make_unique<BinaryWriterImpl>(registry, 4096);
  const LoadReport report = FrameIoHelper::framesFromFile(*file_, keystore, registry, engine_);
  if (report.whole()) {
    return;
  }
  std::cout << "Recovering corrupted box." << std::endl;
  if (options_.keepDamagedCopy) {
    keepDamagedCopy();
  }
  rewriteAfterDamage(keystore, report.firstDamage, report.framesAfterDamage);
  unreadFrames_ = report.unreadFrames;
  unreadKeys_ = report.damagedKeys;
  unreadUncounted_ = report.keysUnknown;
}

void StorageBackendVm::rewriteAfterDamage(Keystore& keystore,
                                          std::int64_t firstDamage,
                                          bool framesAfterDamage) {
  if (!framesAfterDamage) {
    // Only the end was damaged (a write cut short): cutting it off is the whole rewrite.
    file_->truncate(static_cast<std::uint64_t>(firstDamage));
    writeOffset_ = static_cast<std::uint64_t>(firstDamage);
    return;
  }
  // Appending after the damaged bytes would leave them for every later open to search again;
  // the frames that were read are copied as a compaction copies them.
  std::vector<Frame*> frames;
  frames.reserve(keystore.length());
  for (Frame& frame : keystore.frames()) {
    frames.push_back(&frame);
  }
  compact(std::move(frames));
  keystore.resetDeletedEntries();
}

void StorageBackendVm::keepDamagedCopy() {
  const std::string copyPath = damagedCopyPath(path_, 0);
  // Written beside it first: a crash while copying must not leave a part where an earlier whole
  // copy was. Always a new file: a leftover of that name (or a link) keeps neither its mode
  // nor its target.
  const std::string partPath = copyPath + ".part";
  try {
    fs_->removeFile(partPath);
    {
      std::unique_ptr<FileHandle> out = fs_->open(partPath, OpenMode::kCreateNew);
      const std::uint64_t length = file_->length();
      std::vector<std::uint8_t> buffer(
          static_cast<std::size_t>(std::min<std::uint64_t>(length, kCopyChunk)));
      for (std::uint64_t at = 0; at < length;) {
        std::size_t want =
            static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), length - at));
        std::size_t got = file_->readAt(at, buffer.data(), want);
        if (got == 0) {
          throw FileSystemError("Cannot read file: it ended early", path_, 0);
        }
        writeFully(*out, at, buffer.data(), got);
        at += got;
      }
      // On the disk before the box file is rewritten.
      out->flush();
    }
    // Each earlier copy holds what its damage cost, which exists nowhere else: they move one
    // name on, and only the oldest beyond the kept ones goes.
    removeDamagedCopies(*fs_, path_, kKeptCopies - 1);
    for (int n = kKeptCopies - 2; n >= 0; --n) {
      if (fs_->fileExists(damagedCopyPath(path_, n))) {
        fs_->rename(damagedCopyPath(path_, n), damagedCopyPath(path_, n + 1));
      }
    }
    fs_->rename(partPath, copyPath);
    fs_->flushDirectory(directory_);
  } catch (...) {
    try {
      fs_->removeFile(partPath);
    } catch (...) {
    }
    throw;
  }
  damagedCopy_ = copyPath;
}

void StorageBackendVm::requireWritable() const {
  if (writesRefused_ || !file_) {
    throw VeskoError(
        "The box file could not be restored after a failed write; the box takes no more "
        "writes.");
  }
}

void StorageBackendVm::checkFrames(const std::vector<Frame>& frames) {
  requireWritable();
  for (const Frame& frame : frames) {
    writer_->checkFrame(frame);
  }
}

void StorageBackendVm::restoreLength() {
  // A failed or short write may have left part of the batch in the file; the next batch must
  // not land after it, or the next load would cut the file there and lose that batch.
  try {
    file_->truncate(writeOffset_);
  } catch (...) {
    writesRefused_ = true;
  }
}

void StorageBackendVm::writeFrames(std::vector<Frame>& frames) {
  requireWritable();
  // Encoded and written in chunks of about kWriteChunk bytes through one reused buffer: a large
  // batch then needs no buffer of its own size.
  std::uint64_t written = 0;
  writer_->reset();
  try {
    for (Frame& frame : frames) {
      std::size_t start = writer_->size();
      frame.length = writer_->writeFrame(frame);
      frame.offset = static_cast<std::int64_t>(writeOffset_ + written + start);
      if (writer_->size() >= kWriteChunk) {
        auto bytes = writer_->toBytes();
        writeFully(*file_, writeOffset_ + written, bytes.data(), bytes.size());
        written += bytes.size();
        writer_->reset();
      }
    }
    auto bytes = writer_->toBytes();
    writeFully(*file_, writeOffset_ + written, bytes.data(), bytes.size());
    written += bytes.size();
  } catch (...) {
    writer_->reset();
    restoreLength();
    throw;
  }
  writer_->reset();
  writeOffset_ += written;
}

void StorageBackendVm::writeEncoded(std::vector<Frame>& frames,
                                    std::span<const std::uint8_t> bytes) {
  requireWritable();
  try {
    writeFully(*file_, writeOffset_, bytes.data(), bytes.size());
  } catch (...) {
    restoreLength();
    throw;
  }
  for (Frame& frame : frames) {
    frame.offset += static_cast<std::int64_t>(writeOffset_);
  }
  writeOffset_ += bytes.size();
}

void StorageBackendVm::compact(std::vector<Frame*> frames) {
  if (compactionScheduled_) {
    return;
  }
  requireWritable();
  compactionScheduled_ = true;

  auto byOffset = [](const Frame* a, const Frame* b) { return a->offset < b->offset; };
  if (!std::is_sorted(frames.begin(), frames.end(), byOffset)) {
    std::sort(frames.begin(), frames.end(), byOffset);
  }
  {
    std::unique_ptr<FileHandle> out = fs_->open(compactionPath_, OpenMode::kTruncate);
    BufferedFileReader reader(*file_, 0);
    BufferedFileWriter writer(*out);
    for (const Frame* frame : frames) {
      if (frame->offset < 0) {
        continue;
      }
      auto offset = static_cast<std::uint64_t>(frame->offset);
      if (offset < reader.offset()) {
        throw VeskoError("Could not compact box: Unexpected EOF.");
      }
      reader.skip(offset - reader.offset());
      std::size_t length = frame->length.value_or(0);
      if (reader.loadBytes(length) < length) {
        throw VeskoError("Could not compact box: Unexpected EOF.");
      }
      writer.add(reader.take(length));
    }
    writer.flush();
    // On the disk before the rename, or a power loss could leave an empty box file.
    out->flush();
  }

  file_.reset();
  try {
    fs_->rename(compactionPath_, path_);
  } catch (...) {
    open();
    throw;
  }
  std::exception_ptr flushError;
  try {
    fs_->flushDirectory(directory_);
  } catch (...) {
    flushError = std::current_exception();
  }
  try {
    open();
  } catch (...) {
    writesRefused_ = true;
    throw;
  }

  std::int64_t offset = 0;
  for (Frame* frame : frames) {
    if (frame->offset < 0) {
      continue;
    }
    frame->offset = offset;
    offset += frame->length.value_or(0);
  }
  compactionScheduled_ = false;
  if (flushError) {
    std::rethrow_exception(flushError);
  }
}

void StorageBackendVm::clear() {
  requireWritable();
  file_->truncate(0);
  writeOffset_ = 0;
  // The copies hold the records emptied (sign-out empties a former account's boxes).
  removeDamagedCopies(*fs_, path_);
}

void StorageBackendVm::_closeInternal() {
  file_.reset();
  if (lock_) {
    std::unique_ptr<FileLock> lock = std::move(lock_);
    lock->releaseAndRemove();
  }
}

void StorageBackendVm::close() {
  if (closed_) {
    return;
  }
  closed_ = true;
  _closeInternal();
}

void StorageBackendVm::deleteFromDisk() {
  if (closed_) {
    return;
  }
  closed_ = true;
  file_.reset();
  // The compaction file first: left behind without its box file, it would be restored at the
  // next open and bring deleted records back.
  try {
    fs_->removeFile(compactionPath_);
    fs_->removeFile(path_);
    removeDamagedCopies(*fs_, path_);
  } catch (...) {
    try {
      _closeInternal();
    } catch (...) {
    }
    throw;
  }
  _closeInternal();
}

}  // namespace vesko
