// The driver's verbs for the training screens:
//   trainingrecords              the records on show, each in brackets with its
//                                lines joined by "; " ("trainingrecords 2: [Date of
//                                Training: ...; ...] | [...]")
//   trainingpress <row> edit|delete
//                                presses that button of the record at that row
//   trainingsummary              the lines of the summary cards ("trainingsummary a | b")
// The trainee list is read and tapped with the report database's "rows" and
// "listtap <name>".
#include <QPushButton>

#include "e2e_driver.h"
#include "state/navigator.h"
#include "view/msl/training_record_card.h"
#include "view/msl/view_training_details_view.h"
#include "view/msl/view_training_more_details_view.h"
#include "widgets/card_list.h"

namespace training_verbs {
namespace {

template <class Page>
Page* pageOnTop() {
  Navigator* navigator = Navigator::root();
  return navigator ? qobject_cast<Page*>(navigator->topPage()) : nullptr;
}

TrainingRecordCard* recordAt(int row) {
  auto* view = pageOnTop<ViewTrainingMoreDetailsView>();
  if (!view || row < 0 || row >= view->cards()->count()) {
    return nullptr;
  }
  view->cards()->scrollToRow(row);
  return qobject_cast<TrainingRecordCard*>(view->cards()->cardForRow(row));
}

void reportRecords(const QString&) {
  auto* view = pageOnTop<ViewTrainingMoreDetailsView>();
  QStringList records;
  const int count = view ? view->cards()->count() : 0;
  for (int row = 0; row < count; ++row) {
    if (TrainingRecordCard* card = recordAt(row)) {
      records << QLatin1Char('[') + card->lines().join(QStringLiteral("; ")) + QLatin1Char(']');
    }
  }
  if (count > 0) {
    view->cards()->scrollToRow(0);  // as it was for a picture after the report
  }
  e2e::report(QStringLiteral("trainingrecords %1: ").arg(count) +
              records.join(QStringLiteral(" | ")));
}

void pressRecordButton(const QString& rest) {
  TrainingRecordCard* card = recordAt(rest.section(QLatin1Char(' '), 0, 0).toInt());
  const QString which = rest.section(QLatin1Char(' '), 1);
  QPushButton* button = nullptr;
  if (card) {
    button = which == QLatin1String("edit") ? card->editButton() : card->deleteButton();
  }
  if (!button) {
    e2e::report("no record button " + rest);
    return;
  }
  e2e::press(button, "pressed " + rest);
}

void reportSummary(const QString&) {
  auto* view = pageOnTop<ViewTrainingDetailsView>();
  QStringList lines;
  for (const QWidget* card : view ? view->cards() : QList<QWidget*>{}) {
    lines << ViewTrainingDetailsView::linesOf(card);
  }
  e2e::report("trainingsummary " + lines.join(QStringLiteral(" | ")));
}

}  // namespace
}  // namespace training_verbs

const e2e::Commands trainingCommands{
    {"trainingrecords", &training_verbs::reportRecords},
    {"trainingpress", &training_verbs::pressRecordButton},
    {"trainingsummary", &training_verbs::reportSummary},
};
