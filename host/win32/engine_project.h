// The settings from which the UI engine is started: the application's files
// and the entry-point arguments. A plain value, copied by its users.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "vantor/vantor_engine.h"

class EngineProject {
 public:
  // The project of the files in `data_folder` beside the program file, with
  // absolute paths: relative ones would be resolved against the working
  // folder, from which anyone who can write there could plant code. Empty
  // when the program's own path cannot be found.
  static std::optional<EngineProject> FromProgramFolder(const std::wstring& data_folder);

  EngineProject(std::string assets_path, std::string icu_data_path, std::string app_library_path);

  void set_entrypoint_arguments(std::vector<std::string> arguments) {
    entrypoint_arguments_ = std::move(arguments);
  }

  const std::string& assets_path() const { return assets_path_; }
  const std::string& icu_data_path() const { return icu_data_path_; }
  const std::string& app_library_path() const { return app_library_path_; }
  const std::vector<std::string>& entrypoint_arguments() const { return entrypoint_arguments_; }

 private:
  std::string assets_path_;
  std::string icu_data_path_;
  std::string app_library_path_;
  std::vector<std::string> entrypoint_arguments_;
};

// The engine's view of a project. Points into `project`, which must outlive it.
class EngineProjectProperties {
 public:
  explicit EngineProjectProperties(const EngineProject& project);
  EngineProjectProperties(const EngineProjectProperties&) = delete;
  EngineProjectProperties& operator=(const EngineProjectProperties&) = delete;

  const VantorProjectProperties* get() const { return &properties_; }

 private:
  std::vector<const char*> argv_;
  VantorProjectProperties properties_;
};
