/*
 * Opens the storage of a box from its name and folder, and deletes a box's files. Both first take
 * the box's lock file and touch the data files only while they hold it. When opening succeeds the
 * lock goes with the storage; on a failure before that, it is released and removed here. Opening
 * also settles what an interrupted compaction left behind.
 */
#include <iostream>

#include "vesko/errors.h"
#include "vesko/storage_backend.h"

namespace vesko {
namespace {

// Drops one trailing separator, so "/data/" and "/data" give the same file paths. A path of one
// character is kept, since "/" would otherwise become empty.
std::string normalizedDirectory(const std::string& path) {
  std::string dir = path;
  if (dir.size() > 1 && (dir.back() == FileSystem::separator() || dir.back() == '/')) {
    dir.pop_back();
  }
  return dir;
}

}  // namespace

BackendManager::BackendManager(std::shared_ptr<FileSystem> fileSystem)
    : fs_(std::move(fileSystem)) {}

std::unique_ptr<BackendManager> BackendManager::select() {
  return std::make_unique<BackendManager>(FileSystem::native());
}

std::unique_ptr<StorageBackendVm> BackendManager::open(const std::string& name,
                                                       const std::string* path,
                                                       bool,
                                                       VeskoImpl* engine,
                                                       OpenOptions options) {
  if (path == nullptr) {
    throw VeskoError("You need to initialize Vesko or provide a path to store the box.");
  }
  std::string dir = normalizedDirectory(*path);
  if (!fs_->directoryExists(dir)) {
    fs_->createDirectories(dir);
  }
  std::string base = dir + FileSystem::separator() + name;
  // The lock comes first: until we hold it, the box's files belong to whoever does, and a
  // compaction file may be one that its holder is writing right now.
  std::unique_ptr<FileLock> lock = fs_->lockExclusive(base + ".lock");
  try {
    std::string boxPath = findVeskoFileAndCleanUp(name, dir);
    auto storage = std::make_unique<StorageBackendVm>(fs_, boxPath, std::move(lock), engine, options);
    try {
      storage->open();
    } catch (...) {
      storage->close();
      throw;
    }
    return storage;
  } catch (...) {
    // Null once the storage has taken the lock over, so this releases it only for an earlier
    // failure, such as one in the clean-up step.
    if (lock) {
      lock->releaseAndRemove();
    }
    throw;
  }
}

std::string BackendManager::findVeskoFileAndCleanUp(const std::string& name,
                                                    const std::string& directory) {
  std::string base = directory + FileSystem::separator() + name;
  std::string boxPath = base + ".vesko";
  std::string compactionPath = base + ".veskoc";
  // A data file wins, and a compaction file beside it is discarded. A compaction file alone
  // becomes the data file by renaming; with neither, a new data file is created.
  if (fs_->fileExists(boxPath)) {
    fs_->removeFile(compactionPath);
  } else if (fs_->fileExists(compactionPath)) {
    std::cout << "Restoring compacted file." << std::endl;
    fs_->rename(compactionPath, boxPath);
  } else {
    fs_->open(boxPath, OpenMode::kReadWrite);
  }
  return boxPath;
}

void BackendManager::_deleteFileIfExists(const std::string& path) {
  fs_->removeFile(path);
}

void BackendManager::deleteBox(const std::string& name, const std::string* path) {
  if (path == nullptr) {
    throw ArgumentError("Invalid argument(s) (path): Must not be null");
  }
  std::string dir = normalizedDirectory(*path);
  if (!fs_->directoryExists(dir)) {
    return;
  }
  std::string base = dir + FileSystem::separator() + name;
  // Another process may have the box open: its files are not ours to delete.
  std::unique_ptr<FileLock> lock = fs_->lockExclusive(base + ".lock");
  try {
    // The compaction file goes first: if it alone survived a stop between the two steps, the next
    // opening would rename it to the data file and bring the deleted records back.
    _deleteFileIfExists(base + ".veskoc");
    _deleteFileIfExists(base + ".vesko");
    // Copies of a box's damaged file are its records too.
    removeDamagedCopies(*fs_, base + ".vesko");
  } catch (...) {
    lock->releaseAndRemove();
    throw;
  }
  lock->releaseAndRemove();
}

}  // namespace vesko
