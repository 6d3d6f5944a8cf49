// Time of one keystroke in a type-ahead field over 10,000 cached doctors: the
// scan of every doctor's name and pharmacy, the new list of suggestions and
// one repaint of the open list, median of several keystrokes. Goal: under one
// frame, 16 ms.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QVBoxLayout>
#include <cstdio>
#include <vector>

#include "../frame_goal.h"
#include "model/theme/apptheme.h"
#include "widgets/type_ahead_field.h"

namespace {

constexpr int kDoctors = 10000;
constexpr double kGoalMs = 16.0;

struct Doctor {
  QString name;
  QString pharmacy;
  QString region;
};

std::vector<Doctor> doctors;

// The look-up as the form does it: every doctor, name or pharmacy, case-free.
QCoro::Task<QVariantList> lookUp(QString text) {
  const QString query = text.toLower();
  QVariantList found;
  for (int i = 0; i < kDoctors; ++i) {
    if (doctors[i].name.toLower().contains(query) ||
        doctors[i].pharmacy.toLower().contains(query)) {
      found << i;
    }
  }
  co_return found;
}

}  // namespace

int main(int argc, char** argv) {
  drawOffscreenByDefault();
  QApplication application(argc, argv);
  AppTheme::install();
  doctors.reserve(kDoctors);
  for (int i = 0; i < kDoctors; ++i) {
    doctors.push_back({QStringLiteral("Dr. Name%1 Family%2").arg(i * 7919 % kDoctors).arg(i % 97),
                       QStringLiteral("Pharmacy %1").arg(i % 503),
                       QStringLiteral("Region %1").arg(i % 23)});
  }
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* field = new TypeAheadField({.suggestions = lookUp,
                                    .rowOf =
                                        [](const QVariant& item) {
                                          const Doctor& d = doctors[item.toInt()];
                                          return TypeAheadRow{d.name, d.pharmacy, d.region};
                                        }},
                                   &window);
  layout->addWidget(field);
  layout->addStretch(1);
  window.resize(700, 900);
  window.show();
  QApplication::processEvents();

  // Each keystroke extends or shortens the text, as typing does.
  const QStringList keystrokes{"n",    "na",  "nam",   "name",     "name1",      "name12",  "name1",
                               "name", "p",   "ph",    "pharmacy", "pharmacy 4", "x",       "",
                               "dr",   "dr.", "dr. n", "family",   "family9",    "family96"};
  std::vector<double> times;
  for (int round = 0; round < 3; ++round) {
    for (const QString& text : keystrokes) {
      QElapsedTimer clock;
      clock.start();
      field->lineEdit()->setText(text);
      field->query();
      TypeAheadPopup* popup = field->popup();
      popup->listView()->doItemsLayout();
      popup->repaint();
      times.push_back(clock.nsecsElapsed() / 1e6);
      QApplication::processEvents();
    }
  }
  if (!field->isPopupOpen()) {
    std::fprintf(stderr, "bench_typeahead: the list did not open\n");
    return 1;
  }
  return reportAgainstGoal("type-ahead over 10,000 doctors, one keystroke", times, kGoalMs);
}
