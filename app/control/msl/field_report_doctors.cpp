// The doctor cache of the field-report form: the download of a zone's
// doctors into "DrNameBox", and the suggestions over it.
#include "control/msl/field_report_doctors.h"

#include <exception>
#include <iostream>

#include "control/crud_rows.h"
#include "control/crud_update.h"
#include "control/msl/field_report_form_con.h"
#include "control/my_service.h"
#include "model/db/dr_name_for_msl.h"
#include "model/function/lowered_search.h"
#include "model/function/snack_exception.h"
#include "services/preferences.h"
#include "state/async.h"
#include "state/session.h"

namespace {

const QString kPreviousZone = QStringLiteral("previousZone");

}  // namespace

std::vector<std::pair<vesko::Key, std::shared_ptr<DrNameForMSL>>> fieldDoctorEntries(
    const QJsonArray& rows) {
  std::vector<std::pair<vesko::Key, std::shared_ptr<DrNameForMSL>>> entries;
  entries.reserve(static_cast<std::size_t>(rows.size()));
  // The doctors of one answer share slabs, as those of a box read back do.
  RecordSlabs slabs;
  std::int64_t key = 0;
  for (const QJsonValue& row : rows) {
    entries.emplace_back(key++, std::allocate_shared<DrNameForMSL>(
                                    SlabAllocator<DrNameForMSL>(slabs),
                                    DoctorFields::fromRow(row, DoctorFields::IdRule::anyAsText)));
  }
  return entries;
}

QList<std::shared_ptr<DrNameForMSL>> fieldDoctorsMatching(const vesko::BoxImpl<DrNameForMSL>& box,
                                                          const QString& filter) {
  const LoweredSearch search(filter);
  QList<std::shared_ptr<DrNameForMSL>> found;
  for (const std::shared_ptr<DrNameForMSL>& doctor : box.values()) {
    if (doctor && (search.foundIn(doctor->surveyName().value_or(std::string_view())) ||
                   search.foundIn(doctor->surveyPharmacy().value_or(std::string_view())))) {
      found.append(doctor);
    }
  }
  return found;
}

QCoro::Task<> FieldReportFormCon::fetchDataAndStoreInVesko(QString zoneOfDoctors) {
  auto self = this->self<FieldReportFormCon>();
  Preferences& prefs = service->prefs();
  if (prefs.getString(kPreviousZone) == std::optional<QString>(zoneOfDoctors)) {
    co_return;
  }
  const int download = ++downloads_;
  doctorsLoading.set(true);
  update();
  std::optional<QJsonValue> answer;
  try {
    if (!drNameBox) {
      throw std::runtime_error("the doctor cache is not open");
    }
    // The preference goes first: until the new list is stored whole, no
    // zone passes for the one the box holds, also after a restart.
    prefs.remove(kPreviousZone);
    drNameBox->clear();
    const QString endpoint = QStringLiteral("/API/report/drname.php");
    const FormFields fields{{QStringLiteral("myzone"), zoneOfDoctors},
                            {QStringLiteral("dbName"), prefs.get(QStringLiteral("company"))}};
    answer = co_await CrudUpdate().postData(endpoint, fields);
    if (download != downloads_) {
      co_return;  // a newer download answers for the box
    }
    if (!answer) {
      throw std::runtime_error("no answer");  // the client has said why
    }
    if (isSuccess(*answer) && isLive()) {
      // Every row is read before anything is stored, and all are stored at once.
      auto entries = fieldDoctorEntries(dataRows(*answer));
      if (drNameBox->isNotEmpty()) {
        drNameBox->clear();  // the keys start at 0 again
      }
      drNameBox->putAll(std::move(entries));
      prefs.setString(kPreviousZone, zoneOfDoctors);
    }
  } catch (...) {
    if (isSessionEnded(std::current_exception())) {
      throw;
    }
    std::cout << "The doctors of " << zoneOfDoctors.toStdString()
              << " were not stored: " << errorText(std::current_exception()).toStdString()
              << std::endl;
    doctorDownloadFailed(download);
    co_return;
  }
  doctorsLoading.set(false);
  update();
}

void FieldReportFormCon::doctorDownloadFailed(int download) {
  if (download != downloads_) {
    return;
  }
  if (isLive()) {
    snackException(QStringLiteral("Please select the name of Med. Rep."));
  }
  doctorsLoading.set(false);
  update();
}

QList<std::shared_ptr<DrNameForMSL>> FieldReportFormCon::getDataLoca(const QString& filter) const {
  if (!drNameBox) {
    return {};
  }
  return fieldDoctorsMatching(*drNameBox, filter);
}

void FieldReportFormCon::chooseDoctor(const DrNameForMSL& doctor) {
  const QString name = storedText(doctor.surveyName());
  drSearch.setText(name);
  drName.setText(name);
  zone.setText(storedText(doctor.surveyZone()));
  region.setText(storedText(doctor.surveyRegion()));
  update();
}

QString FieldReportFormCon::noDoctorText() const {
  if (medRepName.text().isEmpty()) {
    return QStringLiteral("Please Select the Med. Rep. First");
  }
  if (!aloneZone.text().isEmpty()) {
    return QStringLiteral("Dr. Not Found.");
  }
  if (medRepName.text() == kAlone) {
    return QStringLiteral("Please Select the Zone First");
  }
  return QStringLiteral("Dr. Not Found.");
}
