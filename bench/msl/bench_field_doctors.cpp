// bench_field_doctors: the doctor cache of the field-report form over one answer of 5,000
// doctors, measured in the same run against the store's own work on as many plain values:
// - storing: the answer's rows turned into records and written with one putAll, against one
//   putAll of 5,000 texts of the same stored size (both into an emptied box; the peer's texts
//   are made, as the records are, before its putAll). Goal: the putAll of the records within
//   1.5 times of the texts'; the rows' conversion and the whole download are printed beside it;
// - reopening each box. Goal: within 1.5 times;
// - suggesting: one keystroke ("ali") over the 5,000 cached doctors, against a bare loop that
//   lower-cases each name and pharmacy and searches it. Goal: within 2 times.
// Prints the medians and the ratios with PASS or FAIL; exits 1 when a goal fails.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "../goal_line.h"
#include "../reports/doctor_rows.h"
#include "control/crud_rows.h"
#include "control/crud_transport.h"
#include "control/msl/field_report_doctors.h"
#include "model/db/dr_name_for_msl.h"
#include "state/fresh_pages.h"
#include "vesko/binary_writer.h"
#include "vesko/vesko.h"

namespace {

constexpr int kDoctors = 5000;
constexpr int kRounds = 21;
constexpr int kKeystrokes = 200;
constexpr double kStoreGoal = 1.5;
constexpr double kSuggestGoal = 2.0;

using bench::median;

double msSince(const QElapsedTimer& clock) {
  return clock.nsecsElapsed() / 1e6;
}

bool verdict(const char* what, double mine, double peer, double goal) {
  const double ratio = mine / peer;
  std::printf("%s: %.3f ms against %.3f ms, ratio %.2f (goal <= %.1f): %s\n", what, mine, peer,
              ratio, goal, ratio <= goal ? "PASS" : "FAIL");
  return ratio <= goal;
}

// The stored size of a doctor: its record tag, count, indexes and seven texts.
std::size_t storedSize(vesko::VeskoImpl& engine, const std::shared_ptr<DrNameForMSL>& doctor) {
  vesko::BinaryWriterImpl writer(engine);
  writer.write(vesko::Value(doctor));
  return writer.toBytes().size();
}

std::string lowered(const std::string& text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  keepFreedMemoryForReuse();  // as the application's start sets the heap
  QTemporaryDir home;
  vesko::VeskoImpl engine;
  engine.init(home.path().toStdString());
  engine.registerAdapter(std::make_shared<DrNameForMSLAdapter>());
  const QJsonArray rows = dataRows(decodeJson(doctorAnswer(kDoctors)).value());

  // Texts as long as the stored doctors, less the text's own tag and length.
  std::vector<std::string> texts;
  for (const auto& [key, doctor] : fieldDoctorEntries(rows)) {
    texts.emplace_back(storedSize(engine, doctor) - 5, 'x');
  }

  std::vector<double> convert, store, peerStore, open, peerOpen;
  for (int round = 0; round < kRounds; ++round) {
    auto box = engine.openBox<DrNameForMSL>("DrNameBox");
    box->clear();
    QElapsedTimer clock;
    clock.start();
    auto entries = fieldDoctorEntries(rows);
    convert.push_back(msSince(clock));
    clock.restart();
    box->putAll(std::move(entries));
    store.push_back(msSince(clock));

    auto peer = engine.openBox<std::string>("peerBox");
    peer->clear();
    std::vector<std::pair<vesko::Key, std::string>> values;
    values.reserve(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
      values.emplace_back(static_cast<std::int64_t>(i), texts[i]);
    }
    clock.restart();
    peer->putAll(std::move(values));
    peerStore.push_back(msSince(clock));

    box->close();
    clock.restart();
    box = engine.openBox<DrNameForMSL>("DrNameBox");
    open.push_back(msSince(clock));
    peer->close();
    clock.restart();
    peer = engine.openBox<std::string>("peerBox");
    peerOpen.push_back(msSince(clock));
    if (box->length() != static_cast<std::size_t>(kDoctors) ||
        peer->length() != static_cast<std::size_t>(kDoctors)) {
      std::fprintf(stderr, "bench_field_doctors: %zu doctors and %zu texts stored\n", box->length(),
                   peer->length());
      return 1;
    }
  }

  // One keystroke over the cache, and the bare loop over the same texts.
  auto box = engine.openBox<DrNameForMSL>("DrNameBox");
  std::vector<std::pair<std::string, std::string>> plain;
  for (const auto& doctor : box->values()) {
    plain.emplace_back(doctor->surveyName().value_or(""), doctor->surveyPharmacy().value_or(""));
  }
  const QString typed = QStringLiteral("ali");
  std::vector<double> suggest, peerSuggest;
  std::size_t found = 0;
  std::size_t peerFound = 0;
  for (int stroke = 0; stroke < kKeystrokes; ++stroke) {
    QElapsedTimer clock;
    clock.start();
    found = fieldDoctorsMatching(*box, typed).size();
    suggest.push_back(msSince(clock));
    clock.restart();
    const std::string wanted = typed.toLower().toStdString();
    peerFound = 0;
    for (const auto& [name, pharmacy] : plain) {
      if (lowered(name).find(wanted) != std::string::npos ||
          lowered(pharmacy).find(wanted) != std::string::npos) {
        ++peerFound;
      }
    }
    peerSuggest.push_back(msSince(clock));
  }
  if (found != peerFound) {
    std::fprintf(stderr, "bench_field_doctors: %zu suggestions against %zu\n", found, peerFound);
    return 1;
  }

  std::printf("%d doctors of %zu stored bytes each, medians of %d rounds (%d keystrokes)\n",
              kDoctors, texts.front().size() + 5, kRounds, kKeystrokes);
  std::printf(
      "rows turned into records: %.3f ms; the whole download (records and putAll) "
      "against the texts' putAll: ratio %.2f\n",
      median(convert), (median(convert) + median(store)) / median(peerStore));
  bool pass = verdict("putAll: records / texts", median(store), median(peerStore), kStoreGoal);
  pass =
      verdict("reopen: doctor box / text box", median(open), median(peerOpen), kStoreGoal) && pass;
  pass = verdict("suggestions / bare lower-case loop", median(suggest), median(peerSuggest),
                 kSuggestGoal) &&
         pass;
  return pass ? 0 : 1;
}
