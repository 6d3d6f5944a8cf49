#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <optional>

#include "control/form_encoder.h"
#include "state/controller.h"
#include "vesko/box.h"
#include "widgets/form_state.h"
#include "widgets/text_editing_controller.h"

class MyService;

// The training form ("/MSLTrainingFormView"): a new training of a trainee
// from the user cache without route arguments, or the edit of the training
// its map names ({isEdit: true, trainingID, date, product, type, team,
// evaluation}); the mode is fixed at start. The author is always one of the
// trainers. A save that the backend takes closes the route with "done".
// Registered by its screen and removed with its route. UI thread only.
class TrainingFormCon : public Controller {
  Q_OBJECT

 public:
  TrainingFormCon();

  // Reads the signed-in user and, in edit mode, the training.
  void onInit() override;

  // The cached users whose name holds `filter` (letter case counts), in list
  // order; downloaded first when none are cached.
  QCoro::Task<QVariantList> getUserData(QString filter);
  // Downloads the user list again, waiting meanwhile.
  QCoro::Task<> updateUserList();
  // The cached products, then "Selling Skills" and "Others", whose name holds
  // `filter`, letter case aside; the products are downloaded first when none
  // are cached.
  QCoro::Task<QStringList> loadItemsFromVesko(QString filter);
  // Downloads the products again, waiting meanwhile.
  QCoro::Task<> fetchItemsAndStoreVesko();
  // The other MSL staff of the company whose name holds `filter` (letter
  // case counts), in answer order; none when the backend does not say
  // "success" (a "success" without a list also says so while live).
  QCoro::Task<QStringList> getTeamData(QString filter);

  void chooseTrainee(const QVariantMap& user);
  void chooseProducts(const QStringList& names);
  void chooseKinds(const QStringList& kinds);
  void chooseMembers(const QStringList& names);

  // The checks of the fields.
  static std::optional<QString> checkDate(const QString& date);
  // An entry without an identifier ("Alone") is nobody to train.
  static std::optional<QString> checkTrainee(const QVariant& chosen);
  static std::optional<QString> checkProducts(const QString& products);
  static std::optional<QString> checkKinds(const QString& kinds);
  // The evaluation against the kind text `kinds`: none for a plain training,
  // a whole number up to 10 for a role play (negative ones pass).
  static std::optional<QString> validateEvaluation(const QString& evaluation, const QString& kinds);

  // The trainers as sent: the members, " ," and the author with a blank after
  // it; the author alone without members.
  static QString trainerText(const QString& members, const QString& author);
  // The members of a stored trainer text: its parts between commas, trimmed,
  // without empty ones and the author's.
  static QStringList membersOf(const QString& trainer, const QString& author);

  // Checks the form and says what is missing, or takes the network time and
  // saves; on "success" closes with "done" and says so, on another answer
  // says so and stays. Sends nothing when the form has gone by the time the
  // network time comes. Throws when the time or the answer does not come.
  QCoro::Task<> enterData();

  // The fields of the save, in the backend's order.
  FormFields insertFields(const QString& timeStamp) const;
  FormFields editFields() const;

  TextEditingController date;
  TextEditingController traineeName;
  TextEditingController products;
  TextEditingController kinds;
  TextEditingController members;
  TextEditingController evaluation;
  TextEditingController traineeID;
  TextEditingController traineeZone;
  std::shared_ptr<MyService> service;
  FormKey formKey;
  bool isEdit = false;
  QString userName;
  QString userID;
  QString userCompany;
  QString trainingID;  // of an edit
  std::shared_ptr<vesko::BoxImpl<std::string>> itemBox;
  bool itemsLoading = false;
  bool itemsReloaded = false;
  bool usersReloaded = false;
  bool usersLoading = false;

 private:
  bool validateForm();
};
