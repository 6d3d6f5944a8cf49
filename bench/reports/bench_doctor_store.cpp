// Storing the doctor list of a 10,000-doctor answer (reading every row into
// a record, then one write of the box) against decoding the answer alone.
// Goal: the store takes at most 3 times as long as the decoding.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "../goal_line.h"
#include "control/crud_rows.h"
#include "control/crud_transport.h"
#include "doctor_rows.h"
#include "model/function/get_dr_list.h"
#include "vesko/vesko.h"

namespace {

constexpr int kDoctors = 10000;
constexpr int kRounds = 15;
constexpr double kGoalRatio = 3.0;

using bench::median;

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  QTemporaryDir home;
  vesko::VeskoImpl engine;
  engine.init(home.path().toStdString());
  engine.registerAdapter(std::make_shared<DrnameForTestAdapter>());
  auto box = engine.openBox<DrnameForTest>("MyBox");
  const QByteArray answer = doctorAnswer(kDoctors);

  std::vector<double> decode;
  std::vector<double> store;
  for (int round = 0; round < kRounds; ++round) {
    QElapsedTimer clock;
    clock.start();
    const QJsonValue decoded = decodeJson(answer).value_or(QJsonValue());
    const QJsonArray rows = dataRows(decoded);
    decode.push_back(clock.nsecsElapsed() / 1e6);
    clock.restart();
    storeDoctorRows(*box, rows);
    store.push_back(clock.nsecsElapsed() / 1e6);
    if (box->length() != static_cast<std::size_t>(kDoctors)) {
      std::fprintf(stderr, "bench_doctor_store: %zu doctors stored\n", box->length());
      return 1;
    }
  }
  const double decodeMs = median(decode);
  const double storeMs = median(store);
  const double ratio = storeMs / decodeMs;
  std::printf("doctor list of %d: decoding %.2f ms, storing %.2f ms (medians of %d)\n", kDoctors,
              decodeMs, storeMs, kRounds);
  const bool pass = bench::printRatioGoal("doctor list, storing / decoding", ratio, kGoalRatio);
  return pass ? 0 : 1;
}
