/*
 * Supplies region suggestions, day-off lists and a zone notification for the doctor forms. Region
 * rows are loaded first and then reduced to names, and a failed load becomes an empty list unless
 * the session has ended. The notification texts are composed from the kind of change and the
 * stored username, then sent to the zone.
 */
#include "control/survey/doctor_form_steps.h"

#include "control/crud_update.h"
#include "control/my_service.h"
#include "model/function/send_notification_class.h"
#include "state/session.h"

namespace DoctorFormSteps {

namespace {

// Built outside a coroutine: g++ 12 cannot keep a braced list across a wait.
QCoro::Task<QList<RegionModel>> fetchRegionRows(const QString& zone) {
  return CrudUpdate().fetchDataWithModelAndList<RegionModel>(
      QStringLiteral("/API/survey/surveyregion.php"), {{QStringLiteral("zone"), zone}},
      &RegionModel::fromJson);
}

}  // namespace

QCoro::Task<QList<RegionModel>> fetchRegions(QString zone) {
  try {
    co_return co_await fetchRegionRows(zone);
  } catch (...) {
    // The bare throw keeps the original exception, so the end of the session still reaches the
    // caller instead of looking like an empty answer.
    if (isSessionEnded(std::current_exception())) {
      throw;
    }
    // The suggestions only help: without them any region can be typed.
    co_return QList<RegionModel>{};
  }
}

QStringList regionNames(const QList<RegionModel>& regions) {
  QStringList names;
  for (const RegionModel& region : regions) {
    // Skipping absent names can make the result shorter than `regions`, so an index into one does
    // not address the other.
    if (region.surveyRegion) {
      names << *region.surveyRegion;
    }
  }
  return names;
}

QCoro::Task<> notifyZone(Change change,
                         MyService& service,
                         QString name,
                         QString zone,
                         QString region) {
  const bool added = change == Change::added;
  const QString username = service.prefs().textOf(QStringLiteral("username"));
  const QString title =
      added ? QStringLiteral("New Doctor Added") : QStringLiteral("Update Doctor information");
  const QString body = added ? QStringLiteral("New Doctor Added to Survey by ") + username
                             : QStringLiteral("Update Doctor information by ") + username;
  const QString content =
      name +
      (added ? QStringLiteral(" has been added to the ")
             : QStringLiteral(" has been updated in the ")) +
      zone + QStringLiteral(" zone in ") + region +
      QStringLiteral(" region. For more details, please visit the doctor location within the zone");
  co_await SendNotificationService().sendForZone(title, body, service, zone, content);
}

// "Friday, Sunday" gives two entries, while "Friday,Sunday" stays one because the separator
// includes the space. An empty text gives an empty list.
QStringList daysOff(const QString& text) {
  return text.split(QStringLiteral(", "), Qt::SkipEmptyParts);
}

}  // namespace DoctorFormSteps
