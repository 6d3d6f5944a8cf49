// Mapping the user list of 2,000 users into DashbordModel records against a
// QJsonDocument parse of the same bytes, both timed in this run, alternating,
// median of many rounds. The mapping is what the client does with an answer:
// the parse, then every row read into a record. Goal: within twice the parse
// alone, so reading the rows costs no more than parsing them.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "../goal_line.h"
#include "control/crud_rows.h"
#include "model/dashbord/dashbord_model.h"
#include "users_answer.h"

namespace {

constexpr int kUsers = 2000;
constexpr int kRounds = 41;

using bench::median;

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QByteArray bytes = usersAnswer(kUsers);
  std::vector<double> parses;
  std::vector<double> mappings;
  qsizetype kept = 0;
  for (int round = 0; round < kRounds; ++round) {
    QElapsedTimer clock;
    clock.start();
    const QJsonDocument parsed = QJsonDocument::fromJson(bytes);
    parses.push_back(clock.nsecsElapsed() / 1e6);
    kept += parsed.object().size();

    clock.restart();
    const QJsonDocument answer = QJsonDocument::fromJson(bytes);
    const QList<DashbordModel> users =
        mapRows<DashbordModel>(dataRows(answer.object()), &DashbordModel::fromJson);
    mappings.push_back(clock.nsecsElapsed() / 1e6);
    kept += users.size();
  }
  const double parse = median(parses);
  const double mapping = median(mappings);
  const double ratio = mapping / parse;
  std::printf("%d users, %lld bytes: parse %.2f ms, parse and map %.2f ms (median of %d)\n", kUsers,
              static_cast<long long>(bytes.size()), parse, mapping, kRounds);
  const bool pass = bench::printRatioGoal("2,000 users, parse and map / parse alone", ratio, 2);
  return kept > 0 && pass ? 0 : 1;
}
