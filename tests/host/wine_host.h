// Runs the Windows host program under Wine for the host tests, with the
// stand-ins of tests/host/stand_ins, and collects what they logged.
//
// Needs the environment of scripts/wine/setup (an Xvfb display and a Wine
// prefix), which ctest's "wine" fixture provides. Runs one Wine program at a
// time; every wait is bounded.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace host_test {

struct HostOptions {
  // STAND_IN_* settings of the stand-in engine (see stand_in_engine.cpp).
  std::map<std::string, std::string> settings;
  // The light-theme registry value before the start: "absent", "dword:N" or
  // "string:TEXT".
  std::string theme = "absent";
  // The command line after the program name, as UTF-16 code units.
  std::u16string command_tail;
  // The host's working folder (a Linux path); empty: the test's run folder.
  std::string working_folder;
};

struct HostRun {
  int exit_code = -1;
  std::string standard_error;
  std::vector<std::string> log;  // every stand-in's lines, in order

  // The lines that start with `prefix`.
  std::vector<std::string> Lines(const std::string& prefix) const;
  // The first line at or after `from` that starts with `prefix`; -1 if none.
  int Find(const std::string& prefix, int from = 0) const;
};

// The folder of this test's files (logs, output), emptied for each test.
std::string RunFolder();

// Starts the host through the Windows test driver and waits for its end.
HostRun RunHost(const HostOptions& options);

// The driver's listing of kestalon.exe's resources, one "key=value" a line.
std::vector<std::string> HostResources();

// The host program's bundle folder, as a Linux path and as Wine sees it.
std::string BundleFolder();
std::string WindowsPath(const std::string& linux_path);
std::string DecoyFolder();

// The value of "key=value" in a log line; empty when absent.
std::string Field(const std::string& line, const std::string& key);
std::string FromHex(const std::string& hex);

}  // namespace host_test
