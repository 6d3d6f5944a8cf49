/*
 * Starts a Windows driver program under Wine, waits for it and turns the files it leaves behind
 * into values a test can check. RunHost and HostResources both go through RunWine, which builds
 * the environment, spawns the process and enforces the time limit. RunHost then reads the log and
 * the error text from the run folder, and HostRun and Field search the log lines. The folder
 * belongs to the running test, so these calls work only inside one.
 */
#include "wine_host.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace host_test {
namespace {

namespace fs = std::filesystem;

// The driver stops the host after kHostTimeoutMs; Wine itself gets longer.
constexpr int kHostTimeoutMs = 30000;
constexpr auto kWineTimeout = std::chrono::seconds(90);

// A file that is missing or cannot be opened reads as an empty string, which callers see as no
// display, no log lines or no error text.
std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Takes both Windows and Unix line ends: "a\r\n\r\nb\n" gives "a", "" and "b", with no empty entry
// after the last line end.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream stream(text);
  std::string line;
  while (std::getline(stream, line)) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    lines.push_back(line);
  }
  return lines;
}

std::string WineDisplay() {
  std::string display = ReadFile(fs::path(KESTALON_WINE_STATE_DIR) / "display");
  while (!display.empty() && (display.back() == '\n' || display.back() == ' ')) {
    display.pop_back();
  }
  return display;
}

// Four digits for each code unit, so "a b" becomes "006100200062". In this form spaces and quotes
// in the command tail pass through the driver's own command line unchanged; a surrogate pair is
// simply two units.
std::string Utf16Hex(const std::u16string& text) {
  std::string hex;
  char unit[8];
  for (char16_t c : text) {
    std::snprintf(unit, sizeof(unit), "%04x", static_cast<unsigned>(c));
    hex += unit;
  }
  return hex;
}

struct WineResult {
  int exit_code = -1;
  std::string output;
};

// Runs `arguments` under Wine with `extra_environment`, output to files in
// the run folder; fails the test when Wine does not end in time.
WineResult RunWine(const std::vector<std::string>& arguments,
                   const std::map<std::string, std::string>& extra_environment) {
  std::string display = WineDisplay();
  if (display.empty()) {
    ADD_FAILURE() << "No Wine display: run the wine tests through ctest, whose fixture "
                     "starts it (scripts/wine/setup).";
    return {};
  }
  std::map<std::string, std::string> environment;
  for (char** entry = environ; *entry != nullptr; entry++) {
    std::string text = *entry;
    size_t equals = text.find('=');
    if (equals != std::string::npos && text.rfind("STAND_IN_", 0) != 0) {
      environment[text.substr(0, equals)] = text.substr(equals + 1);
    }
  }
  environment["DISPLAY"] = ":" + display;
  environment["WINEPREFIX"] = std::string(KESTALON_WINE_STATE_DIR) + "/prefix";
  environment["WINEDEBUG"] = "-all";
  // The spying dwmapi.dll beside the host replaces the system's; no Mono or
  // Gecko installer prompts, no desktop menu entries.
  environment["WINEDLLOVERRIDES"] = "dwmapi=n;mscoree,mshtml=;winemenubuilder.exe=d";
  // Applied last, so a caller's value replaces both the inherited one and the ones set above.
  for (const auto& [name, value] : extra_environment) {
    environment[name] = value;
  }
  std::vector<std::string> environment_texts;
  for (const auto& [name, value] : environment) {
    environment_texts.push_back(name + "=" + value);
  }
  // The pointers lead into environment_texts, so that vector must be complete first and stay
  // unchanged until the spawn: growing it could move the strings. The same holds for argv and
  // argv_texts below.
  std::vector<char*> envp;
  for (std::string& text : environment_texts) {
    envp.push_back(text.data());
  }
  envp.push_back(nullptr);

  std::vector<std::string> argv_texts = {"wine"};
  argv_texts.insert(argv_texts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& text : argv_texts) {
    argv.push_back(text.data());
  }
  argv.push_back(nullptr);

  // Files, not pipes: the Wine server and desktop outlive this program and
  // would hold a pipe open.
  fs::path output = fs::path(RunFolder()) / "wine_output.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Must follow the opening of descriptor 1: errors then share its file and write position, and
  // the two streams do not overwrite each other.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid;
  int spawned = posix_spawnp(&pid, "wine", &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number itself, so errno is not consulted.
  if (spawned != 0) {
    ADD_FAILURE() << "Cannot start wine: " << std::strerror(spawned);
    return {};
  }

  auto deadline = std::chrono::steady_clock::now() + kWineTimeout;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // Blocks until the killed process is reaped, so that it does not stay behind as a zombie.
      waitpid(pid, &status, 0);
      ADD_FAILURE() << "wine did not end within " << kWineTimeout.count() << " s";
      return {};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  WineResult result;
  // An end by a signal has no exit code and counts as -1, the same value as a run that never
  // started.
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.output = ReadFile(output);
  return result;
}

}  // namespace

std::vector<std::string> HostRun::Lines(const std::string& prefix) const {
  std::vector<std::string> lines;
  for (const std::string& line : log) {
    if (line.rfind(prefix, 0) == 0) {
      lines.push_back(line);
    }
  }
  return lines;
}

// To check an order of events, pass the index after an earlier match as `from`. Check that match
// first: `from` must not be negative, because it is used as an index unchecked.
int HostRun::Find(const std::string& prefix, int from) const {
  for (int i = from; i < static_cast<int>(log.size()); i++) {
    if (log[i].rfind(prefix, 0) == 0) {
      return i;
    }
  }
  return -1;
}

std::string RunFolder() {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "." + test->name();
  // Names of parameterized tests contain slashes, which would otherwise create nested folders.
  for (char& c : name) {
    if (c == '/') {
      c = '_';
    }
  }
  fs::path folder = fs::path(KESTALON_WINE_STATE_DIR) / "runs" / name;
  // Remembers the folder already emptied, so that later calls in the same test keep its files.
  // RunHost depends on this, as RunWine asks for the folder again.
  static std::string prepared;
  if (prepared != folder.string()) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    prepared = folder.string();
  }
  return folder.string();
}

std::string BundleFolder() {
  return std::string(KESTALON_WIN32_BINARY_DIR) + "/bundle";
}

std::string DecoyFolder() {
  return std::string(KESTALON_WIN32_BINARY_DIR) + "/decoy";
}

// Wine maps drive Z: to the Linux root, so the path must be absolute: "/tmp/a" becomes "Z:\tmp\a".
std::string WindowsPath(const std::string& linux_path) {
  std::string path = "Z:" + linux_path;
  for (char& c : path) {
    if (c == '/') {
      c = '\\';
    }
  }
  return path;
}

HostRun RunHost(const HostOptions& options) {
  fs::path folder = RunFolder();
  std::printf("host run files: %s\n", folder.c_str());
  fs::path log = folder / "stand_ins.log";
  fs::path error = folder / "host_stderr.txt";
  fs::remove(log);
  std::map<std::string, std::string> environment = {{"STAND_IN_LOG", WindowsPath(log)}};
  for (const auto& [name, value] : options.settings) {
    environment[name] = value;
  }
  std::string working_folder =
      options.working_folder.empty() ? folder.string() : options.working_folder;
  WineResult wine =
      RunWine({std::string(KESTALON_WIN32_BINARY_DIR) + "/tools/host_driver.exe", "--exe",
               WindowsPath(BundleFolder() + "/kestalon.exe"), "--cwd", WindowsPath(working_folder),
               "--tail", Utf16Hex(options.command_tail), "--theme", options.theme, "--stderr",
               WindowsPath(error), "--stdout", WindowsPath(folder / "host_stdout.txt"),
               "--timeout-ms", std::to_string(kHostTimeoutMs)},
              environment);
  HostRun run;
  run.exit_code = wine.exit_code;
  run.standard_error = ReadFile(error);
  run.log = SplitLines(ReadFile(log));
  // These checks do not stop the function: the caller still gets whatever was logged up to that
  // point.
  EXPECT_NE(run.exit_code, 124) << "the host did not end in time";
  EXPECT_NE(run.exit_code, 125) << "the driver failed: " << wine.output;
  return run;
}

std::vector<std::string> HostResources() {
  WineResult wine = RunWine({std::string(KESTALON_WIN32_BINARY_DIR) + "/tools/host_driver.exe",
                             "--resources", WindowsPath(BundleFolder() + "/kestalon.exe")},
                            {});
  EXPECT_EQ(wine.exit_code, 0) << wine.output;
  return SplitLines(wine.output);
}

// Splits at white space, so a value ends at its first space; texts that may hold spaces have to be
// logged as hex. The key must start the word: "try" does not find "entry=x". An empty value and a
// missing key look the same.
std::string Field(const std::string& line, const std::string& key) {
  std::stringstream stream(line);
  std::string word;
  while (stream >> word) {
    if (word.rfind(key + "=", 0) == 0) {
      return word.substr(key.size() + 1);
    }
  }
  return std::string();
}

// Reads two digits at a time, "4a4b" giving "JK"; a single digit left at the end is ignored. A
// pair such as "zz" makes std::stoi throw.
std::string FromHex(const std::string& hex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  }
  return bytes;
}

}  // namespace host_test
