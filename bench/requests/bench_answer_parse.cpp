// bench_answer_parse: one answer of 20,000 invoice rows (about 14 MB, as the invoice check and
// the invoice list get them) read on one thread, side by side: parsed by QJsonDocument and by
// the answers' own reading (ParsedJson, simdjson), each alone and then with the rows made into
// the invoice records, as the list operations make them. The median of several rounds of each,
// and the ratio of the two readings (goal: the answers' reading at most half Qt's time). With
// a key lookup of its rows that costs about the same whatever a row's width, the records add
// little to the parse. Exits 1 when a goal fails.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <functional>
#include <vector>

#include "../goal_line.h"
#include "control/crud_rows.h"
#include "control/json_reading.h"
#include "model/class/invoices_model.h"

namespace {

constexpr int kRows = 20000;
constexpr int kRounds = 7;
constexpr double kMostRatio = 0.5;

QJsonObject invoiceRow(int id) {
  return QJsonObject{
      {"invoice_id", id},
      {"invoice_timestamp", "2026-01-05 10:00:00"},
      {"invoice_pharmacy_id", 11 + id % 300},
      {"invoice_pharmacy", QString("Pharmacy %1 of the eastern district").arg(id)},
      {"invoice_drugstore_name", QString("Drug store A-%1").arg(id % 40)},
      {"invoice_date_range", QJsonValue::Null},
      {"invoice_drugstore_id", QString::number(1 + id % 40)},
      {"invoice_general_bounce", 10 + id % 7},
      {"invoice_items", id % 3
                            ? "Alpha 50 mg: 10+1, Beta 20 mg: 6+0"
                            : "Alpha 50 mg: 10+1, Beta 20 mg: 4+0, Gamma syrup: 2+0, Delta: 1+1"},
      {"invoice_by", "Hassan Jaber"},
      {"invoice_by_id", 21 + id % 90},
      {"invoice_notes", id % 5 ? "Delivered at the front desk" : "Two boxes short, sent later"},
      {"invoice_approve1", id % 4 ? "Pending" : "Approved"},
      {"invoice_approve2", "Pending"},
      {"invoice_image", QString("invoice_%1_2026_01_05.pdf").arg(id)},
      {"invoice_image_arrival", "2026-01-05 10:01:00"},
      {"pharmacy_zone", id % 2 ? "Basra" : "البصرة"},
      {"pharmacy_region", "Al-Ashar"},
      {"pharmacy_name", QString("Pharmacy %1").arg(id)},
      {"pharmacy_no", "07800000001"},
      {"pharmacy_adress", "Al-Ashar main street, next to the old bank"}};
}

QByteArray answer() {
  QJsonArray rows;
  for (int i = kRows; i > 0; --i) {
    rows.append(invoiceRow(i));
  }
  return QJsonDocument(QJsonObject{{"status", "success"}, {"data", rows}})
      .toJson(QJsonDocument::Compact);
}

// What a reading made: the records, kept until the clock has stopped (a screen keeps them; their
// freeing is no part of the reading), and how many rows it found.
struct Made {
  QList<InvoicesModel> records;
  qsizetype rows = 0;
};

double medianMs(const std::function<Made()>& run, bool& right) {
  std::vector<double> times;
  for (int round = 0; round < kRounds; ++round) {
    QElapsedTimer clock;
    clock.start();
    Made made = run();
    times.push_back(clock.nsecsElapsed() / 1e6);
    right = right && made.rows == kRows;
  }
  return bench::median(times);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  QByteArray body = answer();
  // As an answer's body comes: with the room past its end that the reading uses.
  body.reserve(body.size() + kJsonPaddingBytes);
  std::printf("bench_answer_parse: %d rows, %.1f MB\n", kRows, body.size() / 1e6);
  const FromJson<InvoicesModel> fromJson = &InvoicesModel::fromJson;
  bool right = true;

  // A document goes with its reading, as an answer's does.
  const double qtParse = medianMs(
      [&] {
        return Made{{}, QJsonDocument::fromJson(body).object().value("data").toArray().size()};
      },
      right);
  const double ownParse = medianMs(
      [&] {
        const ParsedJson parsed(body);
        return Made{{}, parsed.root()["data"].toArray().size()};
      },
      right);
  const double qtRecords = medianMs(
      [&] {
        const QJsonObject object = QJsonDocument::fromJson(body).object();
        Made made{mapRows(JsonListView(object.value("data").toArray()), fromJson), 0};
        made.rows = made.records.size();
        return made;
      },
      right);
  const double ownRecords = medianMs(
      [&] {
        const ParsedJson parsed(body);
        Made made{mapRows(dataRows(parsed.root()), fromJson), 0};
        made.rows = made.records.size();
        return made;
      },
      right);

  std::printf("parse alone:        QJsonDocument %7.1f ms   simdjson %7.1f ms   ratio %.2f\n",
              qtParse, ownParse, ownParse / qtParse);
  std::printf("parse and records:  QJsonDocument %7.1f ms   simdjson %7.1f ms   ratio %.2f\n",
              qtRecords, ownRecords, ownRecords / qtRecords);
  bool pass =
      bench::printGoal("every reading gives the 20,000 rows", right ? "yes" : "no", "yes", right);
  pass &= bench::printRatioGoal("20,000 invoice rows parsed, simdjson / QJsonDocument",
                                ownParse / qtParse, kMostRatio);
  pass &=
      bench::printRatioGoal("20,000 invoice rows parsed and made records, simdjson / QJsonDocument",
                            ownRecords / qtRecords, kMostRatio);
  return pass ? 0 : 1;
}
