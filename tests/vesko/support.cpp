/*
 * Gives the tests temporary folders, whole-file access, frame encoding and a file system that
 * fails on demand. FaultyFileSystem::open wraps a native handle in a FaultyHandle, which looks at
 * the file system's switches during its calls, so a test can set a fault while a box is already
 * open. The handle keeps only a reference, so the file system must outlive it. Injected write and
 * truncate errors hit box files alone, while flush errors, slices and pauses apply to any handle.
 */
#include "support.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include <thread>

#include <gtest/gtest.h>

#include "vesko/crc32.h"
#include "vesko/errors.h"

namespace vesko::test {

namespace {

// Goes through u8string so that the bytes are taken as UTF-8 on each platform; a path made from a
// plain string would use the local code page on Windows.
std::filesystem::path fsPath(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string utf8Of(const std::filesystem::path& path) {
  std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace

TempDir::TempDir() {
  std::filesystem::path base = std::filesystem::temp_directory_path();
  std::random_device seed;
  std::mt19937_64 rng((static_cast<std::uint64_t>(seed()) << 32) ^ seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[32];
    std::snprintf(name, sizeof name, "vesko-test-%012llx",
                  static_cast<unsigned long long>(rng() & 0xFFFFFFFFFFFFull));
    std::filesystem::path dir = base / name;
    // False means the name is already taken, so another one is tried; other errors throw.
    if (std::filesystem::create_directory(dir)) {
      std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::replace);
      path_ = utf8Of(dir);
      return;
    }
  }
  throw std::runtime_error("no temporary folder could be made");
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed clean-up from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(fsPath(path_), ignored);
}

std::string TempDir::file(const std::string& name) const {
  return path_ + FileSystem::separator() + name;
}

std::vector<std::uint8_t> readFile(const std::string& path) {
  // In one read: a character at a time, files of tens of megabytes took most of a test's time.
  std::ifstream in(fsPath(path), std::ios::binary | std::ios::ate);
  // A file that cannot be opened gives the same empty result as an empty one; fileExists() tells
  // them apart.
  if (!in) {
    return {};
  }
  // The stream was opened at its end, so its position is the file's size.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(in.tellg()));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(fsPath(path), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

bool fileExists(const std::string& path) {
  return std::filesystem::exists(fsPath(path));
}

std::uint64_t fileSize(const std::string& path) {
  return std::filesystem::file_size(fsPath(path));
}

class FaultyHandle final : public FileHandle {
 public:
  FaultyHandle(std::unique_ptr<FileHandle> inner, FaultyFileSystem& fs, bool boxFile)
      : inner_(std::move(inner)), fs_(fs), boxFile_(boxFile) {}

  std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t count) override {
    return inner_->readAt(offset, buffer, count);
  }
  // Applies the faults in a fixed order and may write less than asked, so callers must go on from
  // the returned count. With a short write of 10 set, a write of 100 bytes to a box file stores
  // 10, and the next one fails with EIO.
  std::size_t writeAt(std::uint64_t offset, const void* data, std::size_t count) override {
    ++fs_.writeCalls_;
    if (boxFile_ && fs_.errorNext_) {
      fs_.errorNext_ = false;
      throw FileSystemError("Cannot write to file", "injected", EIO);
    }
    if (boxFile_ && fs_.shortWrite_) {
      count = std::min(count, *fs_.shortWrite_);
      fs_.shortWrite_.reset();
      fs_.errorNext_ = true;
    }
    if (boxFile_ && fs_.capacity_) {
      // With a capacity of 100, 25 bytes at offset 90 are cut to 10, and the next write at 100
      // fails with ENOSPC.
      std::uint64_t room = offset >= *fs_.capacity_ ? 0 : *fs_.capacity_ - offset;
      if (room == 0) {
        throw FileSystemError("Cannot write to file", "injected", ENOSPC);
      }
      count = static_cast<std::size_t>(std::min<std::uint64_t>(count, room));
    }
    if (fs_.slice_) {
      // A piece is at least a sixteenth of what is asked, which keeps large writes from taking
      // countless calls: with a slice of 3, 1600 bytes give a piece of 100, and 20 bytes one of 3.
      count = std::min(count, std::max(*fs_.slice_, count / 16));
    }
    std::size_t written = inner_->writeAt(offset, data, count);
    // Pauses after the first piece of a write only, leaving it half done for a while; the pieces
    // that continue it start at nextOffset_.
    if (offset != nextOffset_ && fs_.pause_.count() > 0) {
      std::this_thread::sleep_for(fs_.pause_);
    }
    nextOffset_ = offset + written;
    return written;
  }
  std::uint64_t length() override { return inner_->length(); }
  void truncate(std::uint64_t length) override {
    if (boxFile_ && fs_.failTruncate_) {
      throw FileSystemError("Cannot truncate file", "injected", EIO);
    }
    inner_->truncate(length);
  }
  void flush() override {
    if (fs_.failFlush_) {
      throw FileSystemError("Cannot flush file", "injected", EIO);
    }
    if (!fs_.skipFlushes_) {
      inner_->flush();
    }
  }

 private:
  std::unique_ptr<FileHandle> inner_;
  FaultyFileSystem& fs_;
  bool boxFile_;
  // Where the write in progress goes on; a write elsewhere is a new one.
  std::uint64_t nextOffset_ = UINT64_MAX;
};

std::unique_ptr<FileHandle> FaultyFileSystem::open(const std::string& path, OpenMode mode) {
  // The path must end in ".vesko", so lock files, compaction files and damaged copies get no
  // box-file faults.
  bool boxFile = path.size() > 6 && path.compare(path.size() - 6, 6, ".vesko") == 0;
  return std::make_unique<FaultyHandle>(native_->open(path, mode), *this, boxFile);
}

void FaultyFileSystem::rename(const std::string& from, const std::string& to) {
  if (failRename_) {
    throw FileSystemError("Cannot rename file", from, EIO);
  }
  native_->rename(from, to);
}

std::shared_ptr<Person> PersonAdapter::read(BinaryReader& reader) {
  auto p = std::make_shared<Person>();
  int count = reader.readByte();
  for (int i = 0; i < count; ++i) {
    int index = reader.readByte();
    // Read before the index is looked at, so an unknown field is still consumed and the next one
    // starts in the right place.
    Value v = reader.read();
    if (index == 0) {
      p->name = v.asOptional<std::string>();
    } else if (index == 1) {
      p->age = v.asOptional<std::int64_t>();
    }
  }
  return p;
}

void PersonAdapter::write(BinaryWriter& writer, const Person& p) {
  // The number of fields, then an index and a value for each, as read() expects them.
  writer.writeByte(2);
  writer.writeByte(0);
  writer.write(Value(p.name));
  writer.writeByte(1);
  writer.write(Value(p.age));
}

std::vector<std::uint8_t> encodeFrames(const std::vector<Frame>& frames,
                                       const TypeRegistry& registry) {
  BinaryWriterImpl writer(registry);
  for (const Frame& f : frames) {
    writer.writeFrame(f);
  }
  auto bytes = writer.toBytes();
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// The sum covers the bytes present so far, so the rest of the frame must be complete. It goes in
// low byte first: 0x11223344 becomes 44 33 22 11.
void appendCrc(std::vector<std::uint8_t>& frame) {
  std::uint32_t crc = Crc32::compute(frame);
  for (int i = 0; i < 4; ++i) {
    frame.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
  }
}

std::string capturedStdout(const std::function<void()>& body) {
  testing::internal::CaptureStdout();
  try {
    body();
  } catch (...) {
    // Ends the capture before passing the exception on, since GoogleTest allows only one at a time
    // and the next call would abort.
    testing::internal::GetCapturedStdout();
    throw;
  }
  return testing::internal::GetCapturedStdout();
}

}  // namespace vesko::test
