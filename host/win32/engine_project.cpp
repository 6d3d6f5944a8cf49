/*
 * Finds the engine's files beside the running program and presents a project to the engine as a C
 * structure. FromProgramFolder cuts the program's path at its last separator, appends the data
 * folder and converts three file paths to UTF-8, which the new EngineProject then owns.
 * EngineProjectProperties copies no text: it holds pointers into that project, so the project must
 * stay unchanged, as well as alive, while the structure is in use.
 */
#include "engine_project.h"

#include <windows.h>

#include "utils.h"

namespace {

// The full path of the program file; empty when the system cannot give it.
std::wstring ProgramPath() {
  std::wstring path(MAX_PATH, L'\0');
  // Paths past MAX_PATH are cut off without an error code on older systems,
  // so grow until the answer leaves room for the terminating zero.
  while (path.size() <= 32768) {
    DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) {
      return std::wstring();
    }
    // A cut-off path is reported with the full buffer size as its length, so only a smaller length
    // is complete: 259 characters fit the first buffer of 260, while 300 need a second round with
    // 520.
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
  return std::wstring();
}

}  // namespace

std::optional<EngineProject> EngineProject::FromProgramFolder(const std::wstring& data_folder) {
  std::wstring program_path = ProgramPath();
  size_t separator = program_path.find_last_of(L"\\/");
  if (separator == std::wstring::npos) {
    return std::nullopt;
  }
  std::wstring data_path = program_path.substr(0, separator + 1) + data_folder;
  auto utf8 = [](const std::wstring& path) { return Utf16ToUtf8(path.c_str()); };
  std::string assets_path = utf8(data_path + L"\\vantor_assets");
  std::string icu_data_path = utf8(data_path + L"\\icudtl.dat");
  std::string app_library_path = utf8(data_path + L"\\app.so");
  // Each path holds at least its file name, so an empty one means that the conversion failed, for
  // example on a folder name with an unpaired surrogate.
  if (assets_path.empty() || icu_data_path.empty() || app_library_path.empty()) {
    return std::nullopt;
  }
  return EngineProject(std::move(assets_path), std::move(icu_data_path),
                       std::move(app_library_path));
}

EngineProject::EngineProject(std::string assets_path,
                             std::string icu_data_path,
                             std::string app_library_path)
    : assets_path_(std::move(assets_path)),
      icu_data_path_(std::move(icu_data_path)),
      app_library_path_(std::move(app_library_path)) {}

EngineProjectProperties::EngineProjectProperties(const EngineProject& project) : properties_{} {
  for (const std::string& argument : project.entrypoint_arguments()) {
    argv_.push_back(argument.c_str());
  }
  properties_.struct_size = sizeof(properties_);
  properties_.assets_path = project.assets_path().c_str();
  properties_.icu_data_path = project.icu_data_path().c_str();
  properties_.app_library_path = project.app_library_path().c_str();
  properties_.entrypoint = nullptr;
  properties_.entrypoint_argc = static_cast<int>(argv_.size());
  // Taken after the last push_back, since growing the vector could move its array and leave this
  // pointer dangling.
  properties_.entrypoint_argv = argv_.data();
}
