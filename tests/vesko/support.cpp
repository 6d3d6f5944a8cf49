#include "support.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "vesko/crc32.h"
#include "vesko/errors.h"

namespace vesko::test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vesko-test-XXXXXX").string();
  char* made = ::mkdtemp(pattern.data());
  if (made == nullptr) {
    throw std::runtime_error("mkdtemp failed");
  }
  path_ = made;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::vector<std::uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

bool fileExists(const std::string& path) {
  return std::filesystem::exists(path);
}

class FaultyHandle final : public FileHandle {
 public:
  FaultyHandle(std::unique_ptr<FileHandle> inner, FaultyFileSystem& fs, bool boxFile)
      : inner_(std::move(inner)), fs_(fs), boxFile_(boxFile) {}

  std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t count) override {
    return inner_->readAt(offset, buffer, count);
  }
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
      std::uint64_t room = offset >= *fs_.capacity_ ? 0 : *fs_.capacity_ - offset;
      if (room == 0) {
        throw FileSystemError("Cannot write to file", "injected", ENOSPC);
      }
      count = static_cast<std::size_t>(std::min<std::uint64_t>(count, room));
    }
    return inner_->writeAt(offset, data, count);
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
    inner_->flush();
  }

 private:
  std::unique_ptr<FileHandle> inner_;
  FaultyFileSystem& fs_;
  bool boxFile_;
};

std::unique_ptr<FileHandle> FaultyFileSystem::open(const std::string& path, OpenMode mode) {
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
    testing::internal::GetCapturedStdout();
    throw;
  }
  return testing::internal::GetCapturedStdout();
}

}  // namespace vesko::test
