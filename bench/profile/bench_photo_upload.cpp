// Uploads a 2 MiB profile photo with CrudUpdate::uploadImageOnly to the fake
// backend (which counts the body without keeping it) and prints how much the
// peak resident memory rose. The photo must stream from the picked file:
// goal under 1 MiB.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

#include "../goal_line.h"
#include "../peak_memory.h"
#include "await.h"
#include "control/crud_update.h"
#include "control/my_service.h"
#include "fake_backend.h"
#include "services/deployment_settings.h"
#include "services/preferences.h"
#include "state/file_picker.h"
#include "state/services.h"

namespace {

constexpr qint64 kPhotoBytes = 2LL * 1024 * 1024;
// The photo is 2048 KiB, so one whole copy held in newly taken memory would already exceed this.
constexpr double kGoalKb = 1024.0;
const QString kEndpoint = QStringLiteral("/API/users/profileedit.php");

// A write shorter than asked counts as a failure. The array of `size` bytes lives in this process
// for the call, so it can raise the peak that main() later resets.
bool writeFile(const QString& path, qint64 size) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(QByteArray(size, 'j')) == size;
}

std::optional<QJsonValue> upload(const QString& path) {
  const PickedFile photo = FilePicker::describe(path, true);
  return awaitTask(CrudUpdate().uploadImageOnly(kEndpoint, {{"id", "1"}}, photo, "users"), 60000);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTextStream out(stdout);

  QTemporaryDir dir;
  const QString warmUp = dir.filePath(QStringLiteral("small.jpg"));
  const QString photo = dir.filePath(QStringLiteral("photo.jpg"));
  if (!dir.isValid() || !writeFile(warmUp, 64 * 1024) || !writeFile(photo, kPhotoBytes)) {
    out << "bench_photo_upload: cannot write the test files\n";
    return 1;
  }
  auto service = std::make_shared<MyService>();
  service->sharedPreferences = Preferences::open(dir.filePath(QStringLiteral("prefs.json")));
  Services::instance().put(service);
  FakeBackend backend;
  // The backend lives in this process, so a recorded body would count towards the very peak being
  // measured.
  backend.setRecordBodies(false);
  backend.answerStatus(kEndpoint, 200, R"({"status":"success"})");
  backend.answerStatus(QStringLiteral("/"), 200);
  DeploymentSettings::instance().setApiBase(backend.baseUrl());

  // The first upload sets up the network stack; only the second is measured.
  if (!upload(warmUp)) {
    out << "bench_photo_upload: FAIL (the warm-up upload did not complete)\n";
    return 1;
  }
  // The order matters: the peak is brought down to the current size, that size is read, and only
  // then does the photo go out. Without the reset, VmHWM could still show an earlier peak, such as
  // the one from writing the test files.
  const bool peakReset = resetPeak();
  const qint64 before = statusKb("VmRSS:");
  const auto answer = upload(photo);
  const qint64 peak = statusKb("VmHWM:");
  // The warm-up went to the same endpoint. If the photo's request never arrived, the last entry is
  // the warm-up's smaller body and the size check below fails the run.
  const qint64 received = backend.requestsTo(kEndpoint).last().bodySize;
  // An unknown reading is -1, and two of them would give a rise of 0 and pass, so they are
  // rejected here. The body may exceed the photo, as the request also carries the id, hence a
  // lower bound rather than equality.
  if (!answer || received < kPhotoBytes || before < 0 || peak < 0 || !peakReset) {
    out << "bench_photo_upload: FAIL (upload or measurement incomplete: " << received
        << " bytes received)\n";
    return 1;
  }
  // Both readings are in kB: 51,500 before and a peak of 51,900 make a rise of 400, which passes.
  const double riseKb = double(peak - before);
  out.flush();
  const bool pass = bench::printGoal("2 MiB photo upload, rise of the peak memory",
                                     bench::format("%.0f KiB", riseKb),
                                     bench::format("< %.0f KiB", kGoalKb), riseKb < kGoalKb);
  return pass ? 0 : 1;
}
