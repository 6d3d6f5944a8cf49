/*
 * Checks the pharmacy form, offers the regions of the chosen zone and registers the pharmacy. The
 * check methods return a message or nothing, and insertPharmacy goes on only when formKey accepts
 * the form. The zone and region live in their text controllers, so the choose methods, the checks,
 * the region query and the final post share them. Both requests let the end of a session through
 * to the caller and deal with other failures here.
 */
#include "control/drug_store/pharmacy_form_con.h"

#include <QJsonArray>
#include <QJsonObject>

#include "control/crud_rows.h"
#include "control/crud_update.h"
#include "control/text_of.h"
#include "model/design/dialogs.h"
#include "model/function/snack_exception.h"
#include "state/session.h"

namespace {

const QString kPharmacyDatabase = QStringLiteral("drug_store");

}  // namespace

// The order decides which text is reported: the third entry contains the second, so a name holding
// the third is reported with the second.
const QStringList& PharmacyFormCon::invalidWords() {
  static const QStringList words{
      QString::fromUtf16(u"\u0635."),
      QString::fromUtf16(u"\u0635\u064A\u062F\u0644\u064A\u0629"),
      QString::fromUtf16(u"\u0627\u0644\u0635\u064A\u062F\u0644\u064A\u0629"),
      QString::fromUtf16(u"\u0635\u064A\u062F\u0644\u064A\u0647"),
      QString::fromUtf16(u"\u0627\u0644\u0635\u064A\u062F\u0644\u064A\u0647"),
      QString::fromUtf16(u"\u0635/"),
      QString::fromUtf16(u"\u0635 /"),
      QString::fromUtf16(u"\u0635\u064A\u062F\u0644\u064A\u0647 /"),
      QString::fromUtf16(u"\u0627\u0644\u0635\u064A\u062F\u0644\u064A\u0647 /"),
      QString::fromUtf16(u"\u0627\u0644\u0635\u064A\u062F\u0644\u064A\u0629 /"),
      QString::fromUtf16(u"\u0635\u064A\u062F\u0644\u064A\u0629 /"),
  };
  return words;
}

std::optional<QString> PharmacyFormCon::invalidWordIn(const QString& name) {
  for (const QString& word : invalidWords()) {
    // Matches anywhere in the name, also inside a longer word.
    if (name.contains(word, Qt::CaseSensitive)) {
      return word;
    }
  }
  return std::nullopt;
}

std::optional<QString> PharmacyFormCon::checkName(const QString& typed) {
  // Checked as it is sent: a name of blanks is no name.
  const QString name = typed.trimmed();
  if (name.isEmpty()) {
    return QStringLiteral("Please enter Name of pharmacy");
  }
  if (const std::optional<QString> word = invalidWordIn(name)) {
    return QStringLiteral("Text contains invalid word: \"%1\"").arg(*word);
  }
  return std::nullopt;
}

std::optional<QString> PharmacyFormCon::checkNumber(const QString& number) {
  if (number.isEmpty()) {
    return QStringLiteral("Please enter Pharmacy No");
  }
  // The length is exact: 10 or 12 characters are refused.
  if (number.size() != 11) {
    return QStringLiteral("Phone No. must be 11 digits");
  }
  return std::nullopt;
}

std::optional<QString> PharmacyFormCon::checkAddress(const QString& address) {
  if (address.trimmed().isEmpty()) {
    return QStringLiteral("Please enter Pharmacy Adress");
  }
  return std::nullopt;
}

// Reads the controller rather than an argument, so it judges what chooseZone stored.
std::optional<QString> PharmacyFormCon::checkZone() const {
  if (zoneController.text().isEmpty()) {
    return QStringLiteral("Please select zone");
  }
  return std::nullopt;
}

std::optional<QString> PharmacyFormCon::checkRegion() const {
  if (regionController.text().isEmpty()) {
    return QStringLiteral("Please select region");
  }
  return std::nullopt;
}

void PharmacyFormCon::chooseZone(const QString& zone) {
  zoneController.setText(zone);
  update();
}

// A map without "region" leaves the text empty, which checkRegion then refuses.
void PharmacyFormCon::chooseRegion(const QVariantMap& region) {
  regionController.setText(region.value(QStringLiteral("region")).toString());
  update();
}

QCoro::Task<QList<QVariantMap>> PharmacyFormCon::getRegionData(QString query) {
  auto self = this->self<PharmacyFormCon>();
  // The zone is copied here, so a zone chosen during the request does not alter it.
  const FormFields fields{{QStringLiteral("zone"), zoneController.text()}};
  const QString endpoint = QStringLiteral("/API/drug_store/get_all_region.php");
  const std::optional<QString> database = kPharmacyDatabase;
  QList<QVariantMap> regions;
  try {
    const std::optional<QJsonValue> answer =
        co_await CrudUpdate().postData(endpoint, fields, database);
    if (!answer || !isSuccess(*answer)) {
      co_return regions;
    }
    for (const QJsonValue& row : dataRows(*answer)) {
      // A missing key reads as undefined, which is handled like null below.
      const QJsonValue region = row[QLatin1String("pharmacy_region")];
      const QString name =
          region.isNull() || region.isUndefined() ? QStringLiteral("No Info") : textOf(region);
      // An empty query is contained in every name, so it keeps all rows; the match is
      // case-sensitive, and "No Info" can be searched for too.
      if (name.contains(query)) {
        regions << QVariantMap{
            {QStringLiteral("region"), name},
            {QStringLiteral("zone"), textOf(row[QLatin1String("pharmacy_zone")])}};
      }
    }
  } catch (...) {
    // An ended session must reach the caller instead of passing for an empty list.
    if (isSessionEnded(std::current_exception())) {
      throw;
    }
    // An answer that cannot be read offers no region, as a refused one.
    regions.clear();
  }
  co_return regions;
}

QCoro::Task<> PharmacyFormCon::insertPharmacy() {
  auto self = this->self<PharmacyFormCon>();
  if (!formKey.validate()) {
    snackException(QStringLiteral("Please fill all fields"));
    co_return;
  }
  // Read once, so the separate fields and the joined address agree: zone "North", region "Center"
  // and address "Street 5" are sent as "North / Center / Street 5". The three-argument arg() fills
  // all places in one pass, so a "%1" typed by the user stays as typed.
  const QString zone = zoneController.text();
  const QString region = regionController.text();
  const FormFields fields{
      {QStringLiteral("pharmacyName"), nameController.text().trimmed()},
      {QStringLiteral("pharmacyRegion"), region},
      {QStringLiteral("pharmacyZone"), zone},
      {QStringLiteral("pharmacyNo"), numberController.text()},
      {QStringLiteral("pharmacyAdress"),
       QStringLiteral("%1 / %2 / %3").arg(zone, region, addressController.text())},
  };
  const QString endpoint = QStringLiteral("/API/drug_store/insert_pharmacy.php");
  const std::optional<QString> database = kPharmacyDatabase;
  std::optional<QJsonValue> answer;
  // The catch only notes the failure; it is shown further down, after the check that the form is
  // still live.
  bool unreadable = false;
  try {
    answer = co_await CrudUpdate().postData(endpoint, fields, database);
  } catch (...) {
    if (isSessionEnded(std::current_exception())) {
      throw;
    }
    unreadable = true;
  }
  if (!isLive()) {
    co_return;
  }
  // An answer that is present but no object counts as unreadable, since isSuccess and the message
  // lookup below expect an object. Testing answer first keeps an empty one from being
  // dereferenced; that case follows next.
  if (unreadable || (answer && !answer->isObject())) {
    CrudUpdate::showFailure(StatusRequest::unknownError);
    co_return;
  }
  if (!answer) {
    co_return;  // the client has shown why; the form stays filled
  }
  if (isSuccess(*answer)) {
    closeOwnRoute();
    dialogWithoutBtn(QStringLiteral("Success"),
                     QStringLiteral("The pharmacy has been successfully inserted"),
                     DialogType::success);
    co_return;
  }
  // Without a "message" key the dialog still opens, with an empty text.
  const QJsonValue message = (*answer)[QLatin1String("message")];
  dialogWithoutBtn(QStringLiteral("Attention !!"),
                   message.isUndefined() ? QString() : textOf(message), DialogType::error);
}
