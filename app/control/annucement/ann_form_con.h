#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <optional>

#include "state/controller.h"
#include "widgets/form_state.h"
#include "widgets/text_editing_controller.h"

class AnnUsersLoad;
class MyService;

// The announcement form ("/AnnFormView"): new, or with {isEdit: true,
// announcement: {id, title, select, description, deadline, for}} a change of
// one. The audience is everybody ("All", code "1"), zones ("2"), positions
// ("3") or colleagues of the user cache ("4"); "0" while none is chosen. A
// saved announcement closes the form with "done", then its audience is
// notified, one after the other. One per opening of the form, removed with
// its route; UI thread only.
class AnnFormCon : public Controller {
  Q_OBJECT

 public:
  // Takes the route's arguments.
  AnnFormCon();

  // Reads the author and, to edit, fills the form; a "To Name" audience then
  // waits for the cached users to preselect them.
  void onInit() override;

  // Copies of the cached users (box "userBox", key "userList") whose name
  // contains `query` (with case; empty: all), each {id, name, zone}; fills the
  // cache first when it holds no list.
  QCoro::Task<QVariantList> getUserData(QString query);
  // The users list from the cache, with the loading flag up meanwhile.
  QCoro::Task<> updateUserListFromVesko();
  // Downloads the users again, with the loading flag up meanwhile.
  QCoro::Task<> updateUserList();
  // The entries of a list audience: the zones ("2"), the positions ("3"),
  // none otherwise.
  static QStringList getTheValue(const QString& code);
  // The audience's code, "0" for a name that is none.
  static QString codeOf(const QString& select);

  // The choices of the form.
  void chooseTitle(const QString& chosen);
  // A new audience: its code and name; the chosen entries are cleared.
  void chooseWhom(const QString& chosen);
  // Zones ("2") or positions ("3"), as shown.
  void chooseEntries(const QStringList& entries);
  // Users ("4"), maps as getUserData gives them.
  void chooseUsers(const QVariantList& chosen);

  // What the audience choice shows chosen: the `for` text's entries, and the
  // users of the list whose trimmed name is one of them.
  QStringList chosenEntries() const;
  QVariantList chosenUsers() const;
  // The users of the last choice, in the order chosen.
  QVariantList pickedUsers;
  // The names of the `for` text that no chosen user with an identifier
  // bears: a notice to them would reach nobody.
  QStringList namesWithoutId() const;
  // What the user choice says on a save: "Please select the Med. Rep." when
  // none is chosen, the names without an identifier when there are any.
  std::optional<QString> checkUsers(const QVariantList& chosen) const;

  // "Add" or "Update": waits for a user list that is loading under "To Name",
  // checks, posts, and on "success" closes the form with
  // "done", marks the home's announcements for a new fetch and notifies the
  // audience; otherwise "Failed to add announcement, Please try again".
  QCoro::Task<> addAnnoucement();

  FormKey formKey;
  QString audienceCode = QStringLiteral("0");
  QString userID;
  QString userName;
  QStringList recipients;    // zone topic names, positions or user identifiers
  QStringList recipientIds;  // the users chosen under "To Name"
  std::unique_ptr<TextEditingController> title = std::make_unique<TextEditingController>();
  std::unique_ptr<TextEditingController> description = std::make_unique<TextEditingController>();
  std::unique_ptr<TextEditingController> deadline = std::make_unique<TextEditingController>();
  std::unique_ptr<TextEditingController> forText = std::make_unique<TextEditingController>();
  std::unique_ptr<TextEditingController> select = std::make_unique<TextEditingController>();
  bool isEdit = false;
  QString annID;
  bool usersLoading = false;
  bool usersDownloadedAgain = false;
  QVariantList users;
  std::shared_ptr<MyService> service;

 private:
  QCoro::Task<> start();
  QCoro::Task<> notifyAudience(QString code, QString titleText, QString content);
  std::shared_ptr<AnnUsersLoad> startUsersLoad();

  QVariantMap arguments_;
  // The latest loading of the user list.
  std::shared_ptr<AnnUsersLoad> usersLoad_;
};
