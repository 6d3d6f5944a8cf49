// Answers far past their limits: a 200 MB answer to a form post
// (CrudUpdate::postData) and a 200 MB picture (NetworkImage), each sent by the
// fake backend without a declared length, so that only reading can stop them.
// Prints how much the peak resident memory rose for each: the answer must be
// given up at its limit (64 MiB, 20 MiB), never held whole or twice. Goal:
// within 80 MiB of the start.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <chrono>

#include "../goal_line.h"
#include "../peak_memory.h"
#include "await.h"
#include "control/crud_update.h"
#include "control/my_service.h"
#include "fake_backend.h"
#include "services/deployment_settings.h"
#include "services/preferences.h"
#include "state/overlay.h"
#include "state/services.h"
#include "wait.h"
#include "widgets/network_image.h"

namespace {

constexpr qint64 kAnswerBytes = 200LL * 1024 * 1024;
constexpr double kGoalMb = 80.0;

struct Outcome {
  bool ended = false;  // given up as the limit says
  double seconds = 0;
  double riseMb = 0;
};

template <class Run>
Outcome measure(Run run) {
  resetPeak();
  const qint64 before = statusKb("VmRSS:");
  const auto start = std::chrono::steady_clock::now();
  Outcome outcome;
  outcome.ended = run();
  outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const qint64 peak = statusKb("VmHWM:");
  outcome.riseMb = before < 0 || peak < 0 ? 1e9 : (peak - before) / 1024.0;
  return outcome;
}

bool report(QTextStream& out, const char* what, const Outcome& outcome) {
  out << QStringLiteral("bench_large_answer: %1: ended %2 after %3 s\n")
             .arg(QString::fromLatin1(what), outcome.ended ? "as unreadable" : "otherwise")
             .arg(outcome.seconds, 0, 'f', 2);
  out.flush();
  return bench::printGoal(
      bench::format("%s, ended as unreadable, rise of the peak memory", what),
      bench::format("%.1f MB%s", outcome.riseMb, outcome.ended ? "" : " (not ended)"),
      bench::format("< %.0f MB", kGoalMb), outcome.ended && outcome.riseMb < kGoalMb);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTextStream out(stdout);

  QTemporaryDir dir;
  qputenv("XDG_CACHE_HOME", dir.filePath(QStringLiteral("cache")).toUtf8());
  auto service = std::make_shared<MyService>();
  service->sharedPreferences = Preferences::open(dir.filePath(QStringLiteral("prefs.json")));
  Services::instance().put(service);
  QWidget host;
  OverlayHost::instance().setHost(&host);

  FakeBackend backend;
  FakeBackend::Answer huge;
  huge.behaviour = FakeBackend::Behaviour::generated;
  huge.generatedBytes = kAnswerBytes;
  backend.answer(QStringLiteral("/API/huge.php"), huge);
  huge.contentType = "image/png";
  backend.answer(QStringLiteral("/API/upload/image/huge.png"), huge);
  DeploymentSettings::instance().setApiBase(backend.baseUrl());

  const Outcome post = measure([] {
    const std::optional<QJsonValue> answer =
        awaitTask(CrudUpdate().postData(QStringLiteral("/API/huge.php"), {{"id", "1"}}), 600000);
    return !answer.has_value();
  });
  bool pass = report(out, "200 MB form-post answer", post);

  const Outcome picture = measure([&backend] {
    NetworkImage image(
        {.url = QUrl(backend.baseUrl() + "/API/upload/image/huge.png"), .size = QSize(40, 40)});
    runUntil([&image] { return image.state() != NetworkImage::State::loading; }, 600000);
    return image.state() == NetworkImage::State::failed;
  });
  pass = report(out, "200 MB picture", picture) && pass;
  OverlayHost::instance().setHost(nullptr);
  return pass ? 0 : 1;
}
