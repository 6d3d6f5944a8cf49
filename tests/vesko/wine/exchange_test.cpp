// The box files of the two builds: the Linux build and the Windows build (under Wine) write the
// same boxes byte for byte, and each opens the other's boxes with every record as written and
// every frame encoding again to the bytes of the file, without changing the files.
//
// Needs the Wine environment of ctest's fixture "wine" (scripts/wine/setup).

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange.h"
#include "support.h"

namespace vesko::test {
namespace {

struct WindowsRun {
  int status = -1;
  std::vector<std::string> lines;
};

// Runs the Windows test program in one of its child roles under Wine.
WindowsRun runWindows(const std::vector<std::string>& args) {
  std::string command = std::string("'") + KESTALON_WINE_RUN + "' '" + KESTALON_WINE_STATE_DIR +
                        "' 120 '" + VESKO_WIN32_TESTS + "' --vesko-child";
  for (const std::string& arg : args) {
    command += " '" + arg + "'";
  }
  WindowsRun run;
  FILE* out = ::popen(command.c_str(), "r");
  if (out == nullptr) {
    return run;
  }
  std::string line;
  for (int c; (c = std::fgetc(out)) != EOF;) {
    if (c == '\n') {
      run.lines.push_back(line);
      line.clear();
    } else if (c != '\r') {
      line.push_back(static_cast<char>(c));
    }
  }
  int status = ::pclose(out);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// How Wine names a Linux folder: through its drive Z:, the root.
std::string windowsPath(const std::string& linuxPath) {
  std::string path = "Z:" + linuxPath;
  for (char& c : path) {
    if (c == '/') {
      c = '\\';
    }
  }
  return path;
}

struct Files {
  std::vector<std::uint8_t> exchange;
  std::vector<std::uint8_t> listed;
  friend bool operator==(const Files&, const Files&) = default;
};

Files filesOf(const TempDir& dir) {
  return {readFile(dir.file("exchange.vesko")), readFile(dir.file("listed.vesko"))};
}

TEST(ExchangeTest, BoxesOpenByteIdenticalBetweenLinuxAndWindows) {
  TempDir fromLinux;
  TempDir fromWindows;
  writeExchangeBoxes(fromLinux.path());
  WindowsRun written = runWindows({"exchange", "write", windowsPath(fromWindows.path())});
  ASSERT_EQ(written.status, 0);

  // Both builds write the same bytes.
  Files linuxFiles = filesOf(fromLinux);
  Files windowsFiles = filesOf(fromWindows);
  ASSERT_FALSE(linuxFiles.exchange.empty());
  ASSERT_FALSE(linuxFiles.listed.empty());
  EXPECT_TRUE(windowsFiles == linuxFiles);

  // Each opens the other's boxes and finds every record as the other wrote it.
  std::vector<std::string> expected = readExchangeBoxes(fromLinux.path());
  ASSERT_GT(expected.size(), 40u);
  WindowsRun windowsReadsLinux = runWindows({"exchange", "read", windowsPath(fromLinux.path())});
  EXPECT_EQ(windowsReadsLinux.status, 0);
  EXPECT_EQ(windowsReadsLinux.lines, expected);
  EXPECT_EQ(readExchangeBoxes(fromWindows.path()), expected);

  // Opening changed neither build's files.
  EXPECT_TRUE(filesOf(fromLinux) == linuxFiles);
  EXPECT_TRUE(filesOf(fromWindows) == windowsFiles);
}

}  // namespace
}  // namespace vesko::test
