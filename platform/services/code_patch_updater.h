#pragma once

#include <qcoro/qcorotask.h>

#include <memory>

// The over-the-air code-patch updater. Any patch source must verify a patch's
// signature (issued for this application by its patch service) before it
// installs anything: downloaded code is never run unchecked, and a patch that
// fails the check is an update failure.
//
// The desktop has no patch service: the default updater always answers that
// no update is available. Process-wide; UI thread.
class CodePatchUpdater {
 public:
  enum class UpdateStatus { upToDate, outdated, restartRequired, unavailable };

  // Thrown by update() when a patch cannot be downloaded, verified or installed.
  class UpdateFailure : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  virtual ~CodePatchUpdater() = default;

  // outdated: a newer patch is available for the installed version.
  virtual QCoro::Task<UpdateStatus> checkForUpdate() = 0;
  // Downloads, verifies and installs the newer patch.
  virtual QCoro::Task<> update() = 0;
  // Starts the application again and ends this process.
  virtual void restart();

  static CodePatchUpdater& instance();
  // Replaces the updater (tests); null puts the desktop one back.
  static void setInstance(std::unique_ptr<CodePatchUpdater> updater);
};
