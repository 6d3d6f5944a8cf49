// A 200 MB attachment fetched and saved as the feedback lists do
// (downloadAndOpenFile: a GET into a save file, committed after the whole
// transfer) against a plain loopback GET written into a file with the same
// read buffer, both from the fake backend, which serves from a thread of its
// own as a real server would: it can send ahead of the reader, so only the
// reader's read buffer keeps the body out of memory. The median of a few
// rounds each, taken in turn. Goals: within 1.5 times of the plain GET, the
// peak resident memory rising by under 16 MiB, and no stretch of the UI
// thread's loop during the download longer than three frames (50 ms).
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "../frame_goal.h"
#include "../goal_line.h"
#include "../loop_stretches.h"
#include "../peak_memory.h"
#include "await.h"
#include "control/crud_transport.h"
#include "fake_backend.h"
#include "../server_thread.h"
#include "model/function/download_and_open.h"
#include "services/deployment_settings.h"
#include "state/file_opener.h"
#include "wait.h"

namespace {

constexpr qint64 kBytes = 200LL * 1000 * 1000;
constexpr double kGoalRatio = 1.5;
constexpr qint64 kGoalKb = 16 * 1024;
constexpr int kRounds = 3;
const QString kPath = QStringLiteral("/API/upload/feedback/big.pdf");

// The server's one answer: 200 MB of a PDF, its length announced.
QString serveBigPdf(bench::ServerThread& server) {
  QString baseUrl;
  server.run([&] {
    FakeBackend& backend = server.backend();
    backend.setRecordBodies(false);
    FakeBackend::Answer big;
    big.behaviour = FakeBackend::Behaviour::generated;
    big.body = "%PDF-1.7\n";
    big.generatedBytes = kBytes;
    big.announceLength = true;
    big.contentType = "application/pdf";
    backend.answer(kPath, big);
    baseUrl = backend.baseUrl();
  });
  return baseUrl;
}

QCoro::Task<bool> fetchAttachment(QString name, QString folder) {
  try {
    co_await downloadAndOpenFile(QStringLiteral("/API/upload/feedback/"), name, {}, {}, folder);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "bench_attachment_download: %s\n", error.what());
    co_return false;
  }
  co_return true;
}

QString documents(const QTemporaryDir& home) {
  return home.filePath(QStringLiteral("Documents"));
}

double oursMs(const QTemporaryDir& home, int round) {
  const QString folder = QStringLiteral("round%1").arg(round);
  QElapsedTimer clock;
  clock.start();
  const bool ok = awaitTask(fetchAttachment(QStringLiteral("big.pdf"), folder), 600000);
  const double ms = clock.nsecsElapsed() / 1e6;
  const QString saved = QDir(documents(home)).filePath(folder + QStringLiteral("/big.pdf"));
  const bool whole = QFile(saved).size() == kBytes;
  QFile::remove(saved);
  return ok && whole ? ms : -1;
}

// The floor: one GET with the same read buffer whose pieces go straight into a file.
double plainMs(const QString& url, const QString& target) {
  QElapsedTimer clock;
  clock.start();
  QNetworkAccessManager manager;
  QFile file(target);
  if (!file.open(QIODevice::WriteOnly)) {
    return -1;
  }
  QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(url)));
  reply->setReadBufferSize(kStreamReadBufferBytes);
  QObject::connect(reply, &QNetworkReply::readyRead, reply,
                   [reply, &file] { file.write(reply->readAll()); });
  runUntil([reply] { return reply->isFinished(); }, 600000);
  file.write(reply->readAll());
  file.close();
  const bool ok = reply->error() == QNetworkReply::NoError && file.size() == kBytes;
  reply->deleteLater();
  QFile::remove(target);
  return ok ? clock.nsecsElapsed() / 1e6 : -1;
}

using bench::median;

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir home;
  qputenv("HOME", home.path().toUtf8());
  qputenv("XDG_DOCUMENTS_DIR", documents(home).toUtf8());
  qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toUtf8());
  StepTimedApplication application(argc, argv);
  FileOpener::recordInstead(true);

  bench::ServerThread server;
  const QString baseUrl = serveBigPdf(server);
  DeploymentSettings::instance().setApiBase(baseUrl);
  const QString url = baseUrl + kPath;

  const bool peakKnown = resetPeak();
  const qint64 before = statusKb("VmRSS:");
  application.startWatch();
  if (oursMs(home, 0) < 0) {
    return 1;
  }
  application.stopWatch();
  const qint64 rise = statusKb("VmHWM:") - before;
  const double longestMs = application.longestMs();
  const double longestCpuMs = application.longestCpuMs();
  const QString longestWhat = application.longestWhat();

  std::vector<double> ours;
  std::vector<double> plain;
  for (int round = 1; round <= kRounds; ++round) {
    const double saved = oursMs(home, round);
    const double floor = plainMs(url, home.filePath(QStringLiteral("plain.bin")));
    if (saved < 0 || floor < 0) {
      return 1;
    }
    ours.push_back(saved);
    plain.push_back(floor);
  }
  std::printf("200 MB attachment saved (median of %d): %.0f ms\n", kRounds, median(ours));
  std::printf("plain loopback GET into a file, same read buffer: %.0f ms\n", median(plain));
  std::printf("longest UI-thread stretch: %.1f ms (%.1f ms CPU), %s\n", longestMs, longestCpuMs,
              longestWhat.toUtf8().constData());
  bool pass = bench::printRatioGoal("200 MB attachment download against a plain loopback GET",
                                    median(ours) / median(plain), kGoalRatio);
  const bool memoryOk = !peakKnown || before < 0 || rise < kGoalKb;
  pass &= bench::printGoal("200 MB attachment download, rise of the peak memory",
                           bench::format("%lld kB", static_cast<long long>(rise)),
                           bench::format("< %lld kB", static_cast<long long>(kGoalKb)), memoryOk);
  pass &= bench::printTimeGoal("200 MB attachment download, longest UI-thread stretch", longestMs,
                               kWorstFrameMs);
  return pass ? 0 : 1;
}
