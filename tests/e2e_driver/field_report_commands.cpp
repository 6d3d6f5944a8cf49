// The driver's verbs for the MSL field reports:
//   fieldauthors      reports the author cards of the field-report list
//                     ("fieldauthors a | b")
//   fieldwaiting      reports the waiting texts of the MSL forms shown
//                     since the last "fieldwaiting" ("fieldwaiting <text> | ..."
//                     or "fieldwaiting none"); the first one starts watching
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

#include "e2e_driver.h"
#include "model/design/survey_card_list.h"

namespace {

class FieldWaitingWatch : public QObject {
 public:
  QStringList seen;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->property("mslLoadingText").toBool()) {
      if (auto* label = qobject_cast<QLabel*>(watched)) {
        seen << label->text();
      }
    }
    return false;
  }
};

FieldWaitingWatch& fieldWaitingWatch() {
  static FieldWaitingWatch* watch = [] {
    auto* made = new FieldWaitingWatch;
    made->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(made);
    return made;
  }();
  return *watch;
}

void reportFieldWaiting(const QString&) {
  FieldWaitingWatch& watch = fieldWaitingWatch();
  e2e::report("fieldwaiting " +
              (watch.seen.isEmpty() ? QStringLiteral("none") : watch.seen.join(" | ")));
  watch.seen.clear();
}

void reportFieldAuthors(const QString&) {
  auto* list = e2e::findVisible<SurveyCardList>(QStringLiteral("surveyCardList"));
  e2e::report("fieldauthors " + (list ? list->titles().join(" | ") : QStringLiteral("none")));
}

const e2e::Commands fieldReportCommands{{"fieldwaiting", &reportFieldWaiting},
                                        {"fieldauthors", &reportFieldAuthors}};

}  // namespace
