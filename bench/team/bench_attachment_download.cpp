// A 100 MB attachment fetched and saved as the feedback lists do
// (downloadAndOpenFile: a GET into a save file, committed after the whole
// transfer) against a plain loopback GET written into a file, both from the
// fake backend, in the same run: the median of a few rounds each, taken in
// turn. Goals: within 1.5 times of the plain GET, and the peak resident
// memory rising by under 10 MB.
#include <qcoro/qcoronetworkreply.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "../goal_line.h"
#include "../peak_memory.h"
#include "await.h"
#include "fake_backend.h"
#include "model/function/download_and_open.h"
#include "services/deployment_settings.h"
#include "state/file_opener.h"
#include "wait.h"

namespace {

constexpr qint64 kBytes = 100LL * 1024 * 1024;
constexpr double kGoalRatio = 1.5;
constexpr qint64 kGoalKb = 10 * 1024;
constexpr int kRounds = 3;

QCoro::Task<bool> fetchAttachment(QString name, QString folder) {
  try {
    co_await downloadAndOpenFile(QStringLiteral("/API/upload/feedback/"), name, {}, {}, folder);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "bench_attachment_download: %s\n", error.what());
    co_return false;
  }
  co_return true;
}

double oursMs(int round) {
  QElapsedTimer clock;
  clock.start();
  const QString folder = QStringLiteral("round%1").arg(round);
  const bool ok = awaitTask(fetchAttachment(QStringLiteral("big.pdf"), folder), 600000);
  return ok ? clock.nsecsElapsed() / 1e6 : -1;
}

// The floor: one GET whose pieces go straight into a file.
double plainMs(const QString& url, const QString& target) {
  QElapsedTimer clock;
  clock.start();
  QNetworkAccessManager manager;
  QFile file(target);
  if (!file.open(QIODevice::WriteOnly)) {
    return -1;
  }
  QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(url)));
  QObject::connect(reply, &QNetworkReply::readyRead, reply,
                   [reply, &file] { file.write(reply->readAll()); });
  runUntil([reply] { return reply->isFinished(); }, 600000);
  file.write(reply->readAll());
  file.close();
  const bool ok = reply->error() == QNetworkReply::NoError && file.size() == kBytes;
  reply->deleteLater();
  return ok ? clock.nsecsElapsed() / 1e6 : -1;
}

using bench::median;

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir home;
  qputenv("HOME", home.path().toUtf8());
  qputenv("XDG_DOCUMENTS_DIR", home.filePath(QStringLiteral("Documents")).toUtf8());
  qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toUtf8());
  QApplication application(argc, argv);
  FileOpener::recordInstead(true);

  FakeBackend backend;
  FakeBackend::Answer big;
  big.behaviour = FakeBackend::Behaviour::generated;
  big.generatedBytes = kBytes;
  big.announceLength = true;
  big.contentType = "application/pdf";
  backend.answer(QStringLiteral("/API/upload/feedback/big.pdf"), big);
  DeploymentSettings::instance().setApiBase(backend.baseUrl());
  const QString url = backend.baseUrl() + QStringLiteral("/API/upload/feedback/big.pdf");

  const bool peakKnown = resetPeak();
  const qint64 before = statusKb("VmRSS:");
  if (oursMs(0) < 0) {
    return 1;
  }
  const qint64 rise = statusKb("VmHWM:") - before;

  std::vector<double> ours;
  std::vector<double> plain;
  for (int round = 1; round <= kRounds; ++round) {
    const double saved = oursMs(round);
    const double floor = plainMs(url, home.filePath(QStringLiteral("plain.bin")));
    if (saved < 0 || floor < 0) {
      return 1;
    }
    ours.push_back(saved);
    plain.push_back(floor);
  }
  const double ratio = median(ours) / median(plain);
  const bool timeOk = ratio <= kGoalRatio;
  const bool memoryOk = !peakKnown || before < 0 || rise < kGoalKb;
  std::printf("100 MB attachment saved (median of %d): %.0f ms\n", kRounds, median(ours));
  std::printf("plain loopback GET into a file: %.0f ms\n", median(plain));
  std::printf("ratio %.2f (goal <= %.1f): %s\n", ratio, kGoalRatio, timeOk ? "PASS" : "FAIL");
  std::printf("peak memory rise %lld kB (goal < %lld kB): %s\n", static_cast<long long>(rise),
              static_cast<long long>(kGoalKb), memoryOk ? "PASS" : "FAIL");
  return timeOk && memoryOk ? 0 : 1;
}
