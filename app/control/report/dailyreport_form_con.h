#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <vector>

#include "model/db/drname_for_test.h"
#include "state/controller.h"
#include "vesko/box.h"
#include "widgets/form_state.h"
#include "widgets/text_editing_controller.h"

class MyService;

// The daily report of one doctor visit: its state, choice rules, checks and
// submission. Add mode without arguments; edit mode with `isEdit` true and
// the report's texts (see onInit). Registered by the report form's screen and
// removed with its route. Its coroutines keep it alive until they end and
// change only its own state, then update(). UI thread only.
class DailyReporFormtCon : public Controller {
  Q_OBJECT

 public:
  // `arguments`: the route's argument map (empty in add mode).
  explicit DailyReporFormtCon(QVariantMap arguments = {});

  void onInit() override;

  // Asks the backend how often the user has visited the chosen doctor in the
  // field date's month; asks nothing while no doctor is chosen.
  QCoro::Task<> getSequence();
  // Checks the form, then sends it (insert or update).
  QCoro::Task<> submitReport();
  // The colleagues of `position` in the user's company whose name contains
  // `query` (case-sensitively): maps {id, name, zone}.
  QCoro::Task<QList<QVariantMap>> getLeaderList(QString query, QString position);
  void updateNeeds(const QString& need);
  void updateAllResponses();
  // The cached doctors whose name or pharmacy contains `query`, ignoring case;
  // downloads the list first when the cache is empty.
  QCoro::Task<QList<std::shared_ptr<DrnameForTest>>> getDataLoca(QString query);
  // The same as the suggestions of the doctor field take them: each record in a QVariant, made
  // off the UI thread with the search.
  QCoro::Task<QVariantList> doctorSuggestions(QString query);
  // Downloads the doctor list again; a failure is passed on afterwards.
  QCoro::Task<> fetchDrData();
  // Opens the new-doctor form; after "done" downloads the list again.
  QCoro::Task<> insertNewDoctro();
  QCoro::Task<> fetchItemsAndStoreVesko();
  // The cached item names that contain `query`, ignoring case; downloads the
  // names first when the cache is empty.
  QCoro::Task<QStringList> loadDataFromVesko(QString query);

  // The choices of the screen.
  void chooseDoctor(const DrnameForTest& doctor);
  void clearDoctor();
  // Opens the chosen doctor's edit form; after "done" the choice is cleared.
  QCoro::Task<> editDoctor();
  void chooseItems(const QStringList& names);
  void chooseResponse(int position, const QString& response);
  void chooseCompanions(const QStringList& companions);
  void chooseVisitType(const QString& type);
  void chooseLeader(const QVariantMap& leader);
  // Picks the field date, then asks for the sequence (also when cancelled).
  QCoro::Task<> pickFieldDate();
  // The dialog with the chosen doctor's class, speciality, pharmacy, zone, region.
  void showDoctorDetails() const;

  // A list text of the form as its entries ("a, b"); the empty text holds none.
  static QStringList entriesOf(const QString& text);

  // Whether the leader choice and the issue field are shown.
  bool leaderBlockShown() const;
  // The leader chosen for the need now in effect; empty once another need
  // was chosen.
  QVariantMap currentLeader() const { return leaderCurrent_ ? chosenLeader_ : QVariantMap(); }
  // The "Response for <item>" of each chosen item.
  QString responseAt(int position) const;

  // The checks of the fields: the message, or nothing when valid.
  std::optional<QString> checkFieldDate() const;
  std::optional<QString> checkItems() const;
  std::optional<QString> checkResponse(int position) const;
  std::optional<QString> checkNeed() const;
  std::optional<QString> checkLeader() const;
  std::optional<QString> checkIssue() const;
  std::optional<QString> checkCompanions() const;
  std::optional<QString> checkNote() const;

  FormKey formKey;
  std::shared_ptr<MyService> service;
  Rx<QString> chosenDoctor;
  bool offerReload = true;
  bool itemsLoading = false;
  QString doctorId;
  QString visitType;
  TextEditingController fieldDate;
  QString doctorName;
  QString doctorClass;
  QString speciality;
  QString pharmacy;
  QString region;
  QString zone;
  QString sequence;
  QString items;
  QString companions;
  QString need;
  QString needWithLeader;
  TextEditingController note;
  TextEditingController issue;
  TextEditingController leaderSearch;
  QString userID;
  QString userName;
  QString responses;
  bool editMode = false;
  bool needUnchanged = true;
  QString userCompany;
  QString leaderId;
  QString drZone;
  QString reportID;
  bool itemsReloaded = false;
  Rx<QStringList> itemList;
  Rx<QStringList> responseList;
  TextEditingController doctorSearch;
  Rx<bool> doctorsLoading;
  std::shared_ptr<vesko::BoxImpl<std::string>> itemBox;
  std::shared_ptr<vesko::BoxImpl<DrnameForTest>> doctorBox;

 private:
  // What the doctor box holds, downloaded first when it is empty.
  QCoro::Task<std::vector<std::shared_ptr<DrnameForTest>>> cachedDoctors();
  QCoro::Task<> _addReport();
  QCoro::Task<> _updateReport();
  bool validateForm();
  void sendHelpRequest(const QString& doctorZone) const;
  // The help request goes to a leader chosen in this form only.
  bool leaderAsked() const { return leaderBlockShown() && leaderCurrent_; }

  QVariantMap arguments_;
  bool leaderCurrent_ = false;
  QVariantMap chosenLeader_;
  int sequenceAsk_ = 0;
};
