// Uploads a 200 MB file with CRUDUpload::uploadFileOnly to the fake backend (which
// counts the body without keeping it) and prints how much the peak resident
// memory rose. The file must stream from disk: goal under 20 MB.
#include <sys/resource.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <chrono>
#include <cstdio>

#include "../goal_line.h"
#include "../peak_memory.h"
#include "await.h"
#include "control/crud_upload.h"
#include "control/my_service.h"
#include "fake_backend.h"
#include "services/deployment_settings.h"
#include "services/preferences.h"
#include "state/services.h"

namespace {

constexpr qint64 kFileBytes = 200LL * 1024 * 1024;
constexpr double kGoalMb = 20.0;

// Writes the file in 1 MiB blocks, so that preparing it needs little memory. kFileBytes is a whole
// number of blocks, so 200 writes end exactly on it; a short write counts as failure.
bool writeFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    return false;
  }
  const QByteArray block(1024 * 1024, 'k');
  for (qint64 written = 0; written < kFileBytes; written += block.size()) {
    if (file.write(block) != block.size()) {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform plugin while QApplication is constructed, so this must come first.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTextStream out(stdout);

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("upload.bin"));
  if (!dir.isValid() || !writeFile(path)) {
    out << "bench_upload: cannot write the test file\n";
    return 1;
  }
  auto service = std::make_shared<MyService>();
  service->sharedPreferences = Preferences::open(dir.filePath(QStringLiteral("prefs.json")));
  Services::instance().put(service);
  FakeBackend backend;
  // The backend lives in this process: a body it kept would count towards the memory measured
  // here.
  backend.setRecordBodies(false);
  backend.answerStatus(QStringLiteral("/API/upload.php"), 200, R"({"status":"success"})");
  DeploymentSettings::instance().setApiBase(backend.baseUrl());

  // Reset only after the file is written and the services are up, so that their peak is left out.
  // The rise is then the highest resident size reached from here on, less the resident size now.
  resetPeak();
  const qint64 before = statusKb("VmRSS:");
  const auto start = std::chrono::steady_clock::now();
  PickedFile file{QStringLiteral("upload.bin"), kFileBytes, path, nullptr};
  const auto answer = awaitTask(
      CRUDUpload().uploadFileOnly(QStringLiteral("/API/upload.php"), {{"id", "1"}}, file), 600000);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const qint64 peak = statusKb("VmHWM:");

  const qint64 received = backend.requests().isEmpty() ? 0 : backend.requests().first().bodySize;
  // The body also carries the form's fields around the file, so it may be larger than the file but
  // not smaller. A negative memory reading ends the run as well, since no rise can be worked out
  // from it.
  if (!answer || received < kFileBytes || before < 0 || peak < 0) {
    out << "bench_upload: FAIL (upload did not complete: " << received << " bytes received)\n";
    return 1;
  }
  // The readings are in kB: a rise of 10,240 gives 10.0 MB, within the goal.
  const double riseMb = (peak - before) / 1024.0;
  out << QStringLiteral("bench_upload: 200 MB in %1 s\n").arg(seconds, 0, 'f', 2);
  // QTextStream keeps its own buffer, so this line is pushed out before the goal is printed.
  out.flush();
  const bool pass =
      bench::printGoal("200 MB upload, rise of the peak memory", bench::format("%.1f MB", riseMb),
                       bench::format("< %.0f MB", kGoalMb), riseMb < kGoalMb);
  return pass ? 0 : 1;
}
