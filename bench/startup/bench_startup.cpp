// Time from process start to the first frame: the bundle against a bare Qt
// window, the two taking turns, median of several runs each, printed as a
// ratio. Goal: at most 1.15.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "../goal_line.h"
#include "xvfb.h"

namespace {

// Taking turns, so that a busy spell of the machine falls on both alike.
constexpr int kRuns = 15;
constexpr double kGoal = 1.15;

// Milliseconds until the program prints its first-frame line; -1 on failure.
double timeToFirstFrame(const QString& program, const QProcessEnvironment& env) {
  QProcess process;
  process.setProcessEnvironment(env);
  process.setProcessChannelMode(QProcess::SeparateChannels);
  QElapsedTimer clock;
  clock.start();
  process.start(program, {});
  QByteArray out;
  while (!out.contains("first frame")) {
    if (!process.waitForReadyRead(30000)) {
      process.kill();
      process.waitForFinished();
      return -1;
    }
    out += process.readAllStandardOutput();
  }
  const double elapsed = clock.nsecsElapsed() / 1e6;
  // A program that drew its frame and then failed is no start to time.
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    process.kill();
    process.waitForFinished();
    std::fprintf(stderr, "bench_startup: %s ended with %d after its first frame\n",
                 qPrintable(program), process.exitCode());
    return -1;
  }
  return elapsed;
}

using bench::median;

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  Xvfb xvfb;
  if (!xvfb.ok()) {
    std::fprintf(stderr, "bench_startup: Xvfb could not be started\n");
    return 1;
  }
  QTemporaryDir home;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", xvfb.display());
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert("HOME", home.path());
  env.insert("XDG_DATA_HOME", home.path() + "/.local/share");
  env.insert("XDG_RUNTIME_DIR", home.path());
  env.insert("KESTALON_EXIT_AFTER_FIRST_FRAME", "1");

  const QString bundle = QStringLiteral(KESTALON_BUNDLE_DIR "/kestalon");
  const QString bare = QStringLiteral(KESTALON_BARE_WINDOW);
  // One warm-up run each, so that neither pays for a cold file cache alone.
  timeToFirstFrame(bundle, env);
  timeToFirstFrame(bare, env);
  std::vector<double> bundleTimes;
  std::vector<double> bareTimes;
  for (int i = 0; i < kRuns; ++i) {
    bundleTimes.push_back(timeToFirstFrame(bundle, env));
    bareTimes.push_back(timeToFirstFrame(bare, env));
  }
  if (std::count(bundleTimes.begin(), bundleTimes.end(), -1.0) ||
      std::count(bareTimes.begin(), bareTimes.end(), -1.0)) {
    std::fprintf(stderr, "bench_startup: a run did not reach its first frame\n");
    return 1;
  }
  const double ours = median(bundleTimes);
  const double peer = median(bareTimes);
  const double ratio = ours / peer;
  std::printf("start-up to first frame (median of %d): bundle %.1f ms, bare Qt window %.1f ms\n",
              kRuns, ours, peer);
  const bool pass =
      bench::printRatioGoal("start-up to the first frame, bundle / bare Qt window", ratio, kGoal);
  return pass ? 0 : 1;
}
