/*
 * Holds the process's one updater, created on first use, and restarts the program on request. The
 * default updater reports that it is up to date and fails any update; setInstance() swaps it,
 * which destroys the previous one and ends references taken from instance().
 */
#include "code_patch_updater.h"

#include <QCoreApplication>
#include <QProcess>

namespace {

class NoPatchSource : public CodePatchUpdater {
 public:
  QCoro::Task<UpdateStatus> checkForUpdate() override { co_return UpdateStatus::upToDate; }
  QCoro::Task<> update() override {
    throw UpdateFailure("No code-patch service is available on this platform");
    // Never reached, but it makes this a coroutine, so the exception travels in the task to
    // whoever awaits it.
    co_return;
  }
};

std::unique_ptr<CodePatchUpdater>& currentUpdater() {
  static std::unique_ptr<CodePatchUpdater> updater = std::make_unique<NoPatchSource>();
  return updater;
}

}  // namespace

void CodePatchUpdater::restart() {
  QStringList arguments = QCoreApplication::arguments();
  const QString program = arguments.isEmpty() ? QString() : arguments.takeFirst();
  if (!program.isEmpty() && QProcess::startDetached(program, arguments)) {
    QCoreApplication::quit();
  }
}

CodePatchUpdater& CodePatchUpdater::instance() {
  return *currentUpdater();
}

void CodePatchUpdater::setInstance(std::unique_ptr<CodePatchUpdater> updater) {
  if (!updater) {
    updater = std::make_unique<NoPatchSource>();
  }
  currentUpdater() = std::move(updater);
}
