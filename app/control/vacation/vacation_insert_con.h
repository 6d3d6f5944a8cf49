#pragma once

#include <qcoro/qcorotask.h>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <optional>

#include "state/controller.h"
#include "widgets/form_state.h"
#include "widgets/text_editing_controller.h"

// The leave form ("/vacationinsert"): the days, the first day, the computed
// last day, the reason and the leaders to tell. A saved request closes the
// form with "done", then each chosen leader is told, one after the other.
// Registered by its screen and removed with its route; UI thread only.
class VacationInsertCon : public Controller {
  Q_OBJECT

 public:
  // Creates the texts and reads the user's identity.
  void onInit() override;

  // The leaders of the company whose name contains `query` (with case; an
  // empty query keeps all), in the answer's order, each {id, name, zone,
  // position} as texts. None when the answer is not "success" or holds no list.
  QCoro::Task<QVariantList> getLeaderList(QString query);

  // Shows `text` as the last day.
  void showEndVacation(const QString& text);
  // An edit or a tap of the days field: the dates no longer hold.
  void clearDates();
  // Opens the date picker for the first day, then computes the last day.
  QCoro::Task<> pickStartDate();
  // The last day of `days` days from `start` ("yyyy-M-d"), as "yyyy-MM-dd";
  // nothing for a start that is no date or days that are not a count of one
  // to 365.
  static std::optional<QString> endDateOf(const QString& start, const QString& days);
  // The check of the days field: "This is required" unless a count of one or
  // more, "A vacation cannot be longer than 365 days" above a year.
  static std::optional<QString> checkDays(const QString& days);
  // A choice of leaders (maps from getLeaderList), in the order chosen.
  void chooseLeaders(const QVariantList& leaders);
  QVariantList chosenLeaders;

  // "Add New Vacation": checks, posts, and on "success" closes the form with
  // "done", tells each chosen leader and says so.
  QCoro::Task<> addVacation();

  FormKey formKey;
  std::unique_ptr<TextEditingController> days;
  std::unique_ptr<TextEditingController> from;
  std::unique_ptr<TextEditingController> to;
  std::unique_ptr<TextEditingController> reasonController =
      std::make_unique<TextEditingController>();
  QString userName;
  QString userID;
  QString userZone;
  QString userCompany;
  QStringList leaderIds;

 private:
  bool validateForm();
};
