#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <string>

#include "control/form_encoder.h"
#include "state/controller.h"
#include "vesko/box.h"
#include "widgets/form_state.h"
#include "widgets/text_editing_controller.h"

class DrNameForMSL;
class MyService;

// The field-report form ("/FieldReportFormView"): a new report without route
// arguments, or the edit of the one the grid's "Edit" names ({isEdit: true,
// fieldID, date, medRepName, drName, zone, region, items, notes,
// evaluation}). The mode is fixed at start. Choosing a representative (or,
// after "Alone", a zone) downloads that zone's doctors into the box
// "DrNameBox" unless the box holds them already; the doctor is chosen from
// them while typing. A save that the backend takes closes the route with
// "done". Registered by its screen and removed with its route. UI thread only.
class FieldReportFormCon : public Controller {
  Q_OBJECT

 public:
  static inline const QString kAlone = QStringLiteral("Alone");

  FieldReportFormCon();

  // Reads the route arguments once and opens "DrNameBox".
  void onInit() override;

  // The representative choices: the cached users whose name contains
  // `filter` (letter case counts), in list order, ending in "Alone", which
  // is written back into the cache (see cachedUsersNamedWithAlone).
  QCoro::Task<QVariantList> getUserData(QString filter);
  // Downloads the user list again, showing the waiting text meanwhile.
  QCoro::Task<> updateUserList();
  // Takes the representative's name; unless it is "Alone", downloads the
  // doctors of the representative's zone.
  void chooseUser(const QVariantMap& user);
  // The zone after "Alone": downloads its doctors.
  void chooseAloneZone(const QString& zone);

  // The doctor cache: when `zone` is the one the box holds (the preference
  // `previousZone`), nothing; otherwise the box is emptied and refilled from
  // the zone's directory in one write, and `previousZone` names the zone
  // once the doctors are stored. A failure shows "Please select the name of
  // Med. Rep." and leaves the box empty and `previousZone` absent. A newer
  // download supersedes one still running, which then writes and shows
  // nothing. `doctorsLoading` holds while the latest one runs.
  QCoro::Task<> fetchDataAndStoreInVesko(QString zone);
  // The cached doctors whose name or pharmacy, in lower case, contains
  // `filter` in lower case, in box order.
  QList<std::shared_ptr<DrNameForMSL>> getDataLoca(const QString& filter) const;
  // Takes a suggestion: its name (also into the search text), zone and region.
  void chooseDoctor(const DrNameForMSL& doctor);
  // What the doctor suggestions say when none is found.
  QString noDoctorText() const;

  // The product choices: the cached names whose lower case contains `filter`
  // in lower case; the names are downloaded first when none are cached.
  QCoro::Task<QStringList> loadItemsFromVesko(QString filter);
  // Downloads the product names again, showing the waiting text meanwhile.
  QCoro::Task<> fetchItemsAndStoreVesko();
  // The chosen products, joined with ", ".
  void chooseItems(const QStringList& names);
  // The products of the text, as the choice preselects them.
  QStringList chosenItems() const;

  // The checks of the fields, as the form shows them.
  static std::optional<QString> required(const QString& text);
  static std::optional<QString> checkUser(const QString& name);
  static std::optional<QString> checkDoctor(const QString& name);
  // Empty passes; otherwise a whole number (a sign and digits, blanks around
  // them ignored) of at most 10, negatives included.
  static std::optional<QString> validateEvaluation(const QString& text);

  // Checks the form; says what is missing, or posts it and on "success"
  // closes the form with "done" and says so. Another answer leaves the form
  // as it is; no answer makes the send button show its error.
  QCoro::Task<> sendReport();
  // The fields of the save, in the backend's order (`fieldID` last in an edit).
  FormFields reportFields() const;

  std::shared_ptr<vesko::BoxImpl<DrNameForMSL>> drNameBox;
  bool isEdit = false;
  bool itemsLoading = false;
  bool itemsReloaded = false;
  bool usersReloaded = false;
  bool usersLoading = false;
  TextEditingController date;
  TextEditingController medRepName;
  TextEditingController drName;
  TextEditingController zone;
  TextEditingController aloneZone;
  TextEditingController region;
  TextEditingController items;
  TextEditingController evaluation;
  TextEditingController notes;
  FormKey formKey;
  std::shared_ptr<MyService> service;
  TextEditingController drSearch;
  Rx<bool> doctorsLoading{false};
  std::shared_ptr<vesko::BoxImpl<std::string>> itemBox;
  QString fieldID;  // of an edit, as the route passed it

 private:
  bool validateForm();
  // Shows the download's failure, unless a newer one took over.
  void doctorDownloadFailed(int download);

  int downloads_ = 0;  // the latest doctor download's number
};
