// /API/dashbord/ and /API/users/addNewUser.php: user administration. The lists carry every member
// the application shows but never a password, code or token.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QSet>

#include "endpoint_answers.h"
#include "endpoints.h"
#include "outbox.h"
#include "sandbox_data.h"
#include "sandbox_server.h"
#include "team_seed.h"

namespace {

// Empty texts of the table are absent members of the answer.
const char* const kUserColumns =
    "SELECT u.users_id, NULLIF(u.users_name, '') AS users_name, u.users_birth, u.users_hiring,"
    " NULLIF(u.users_position, '') AS users_position, NULLIF(u.users_zone, '') AS users_zone,"
    " u.users_adress, NULLIF(u.users_phone, '') AS users_phone, u.users_email,"
    " NULLIF(u.users_image, '') AS users_image,"
    " CASE u.otp_approved WHEN 'Yes' THEN 1 ELSE 0 END AS users_otp_approve,"
    " CASE u.info_updated WHEN 'Yes' THEN 1 ELSE 0 END AS users_info,"
    " u.users_approved, u.users_rule, u.users_creation,"
    " (SELECT l.date FROM log_ins l WHERE l.users_id = CAST(u.users_id AS TEXT)"
    "  ORDER BY l.id DESC LIMIT 1) AS users_enter,"
    " (SELECT l.version FROM log_ins l WHERE l.users_id = CAST(u.users_id AS TEXT)"
    "  ORDER BY l.id DESC LIMIT 1) AS users_version,"
    " u.users_company FROM users u";

// Takes the row by value because it changes it. "2024-05-01 09:30:00" stays, while "2024-05-01"
// has no time, fails to parse and is dropped.
QJsonObject adminRow(QVariantMap row) {
  // The application reads these as date-times: anything else goes as absent.
  for (const char* key : {"users_creation", "users_enter"}) {
    const QString text = row[key].toString();
    if (!QDateTime::fromString(text, "yyyy-MM-dd HH:mm:ss").isValid()) {
      row[key] = QVariant();
    }
  }
  return toJson(row);
}

QJsonObject listAnswer(const QList<QVariantMap>& rows) {
  QJsonArray list;
  for (const QVariantMap& row : rows) {
    list.append(adminRow(row));
  }
  QJsonObject result = status("success");
  result.insert("data", list);
  return result;
}

// The account's identifier, or -1 when the request names none of the accounts.
qint64 accountOf(SandboxData& data, const SandboxRequest& request) {
  bool ok = false;
  const qint64 id = request.value("id").toLongLong(&ok);
  // The order matters: the table is asked only once the id has parsed and the database is right.
  // Callers test for a negative result.
  if (!ok || !isUsersDatabase(request) ||
      data.db().query("SELECT users_id FROM users WHERE users_id = ?", {id}).isEmpty()) {
    return -1;
  }
  return id;
}

// One UPDATE of the account the request names.
QJsonObject updateAccount(SandboxData& data,
                          const SandboxRequest& request,
                          const QString& sql,
                          const QVariantList& values) {
  // The account is looked up first, so an unknown id gives "fail", while an update that changes
  // nothing still gives "success".
  const qint64 id = accountOf(data, request);
  if (id < 0) {
    return status("fail");
  }
  QVariantList parameters = values;
  // The id goes last, so the final "?" of `sql` must be the users_id. For upgrade.php the two
  // values and the id fill its three marks in that order.
  parameters.append(id);
  data.db().query(sql, parameters);
  return status("success");
}

void addListEndpoints(SandboxServer& server, SandboxData& data) {
  server.addEndpoint("/API/dashbord/dashbord.php", [&data](const SandboxRequest& request) {
    if (!isUsersDatabase(request)) {
      return status("fail");
    }
    // Newest first, so that an account just added heads the list.
    return listAnswer(data.db().query(
        QString::fromLatin1(kUserColumns) + " WHERE u.users_company = ? ORDER BY u.users_id DESC",
        {request.value("co")}));
  });

  server.addEndpoint("/API/dashbord/mini_dashboard.php", [&data](const SandboxRequest& request) {
    if (!isUsersDatabase(request)) {
      return status("fail");
    }
    // An account may hold several zones in one text, which a plain SQL comparison can't match, so
    // the sets are compared here. A request for "Basra,Mosul" finds an account with "Baghdad,
    // Basra" through the shared "Basra". An empty request makes an empty set, which meets nothing,
    // and the list comes back empty.
    const QSet<QString> wanted = zonesOf(request.value("zone"));
    QList<QVariantMap> rows;
    for (const QVariantMap& row :
         data.db().query(QString::fromLatin1(kUserColumns) + " WHERE u.users_company = ?"
                                                             " ORDER BY u.users_id DESC",
                         {request.value("co")})) {
      if (zonesOf(row["users_zone"].toString()).intersects(wanted)) {
        rows.append(row);
      }
    }
    return listAnswer(rows);
  });
}

void addChangeEndpoints(SandboxServer& server, SandboxData& data, const QString& photos) {
  server.addEndpoint("/API/dashbord/approve.php", [&data](const SandboxRequest& request) {
    // The sign-in reads this flag: an account at 0 is answered "not approved" even with the right
    // password.
    return updateAccount(data, request, "UPDATE users SET users_approved = 1 WHERE users_id = ?",
                         {});
  });
  server.addEndpoint("/API/dashbord/deactive.php", [&data](const SandboxRequest& request) {
    // Keeps the row and everything in it, so approve.php can undo it.
    return updateAccount(data, request, "UPDATE users SET users_approved = 0 WHERE users_id = ?",
                         {});
  });
  server.addEndpoint("/API/dashbord/upgrade.php", [&data](const SandboxRequest& request) {
    // The rule is compared as text before toInt, so "3", "01" or "x" is refused. Without this, "x"
    // would turn into 0 and be stored as a rule.
    static const QSet<QString> rules{"0", "1", "2"};
    if (request.value("position").isEmpty() || !rules.contains(request.value("rule"))) {
      return status("fail");
    }
    return updateAccount(data, request,
                         "UPDATE users SET users_position = ?, users_rule = ? WHERE users_id = ?",
                         {request.value("position"), request.value("rule").toInt()});
  });
  server.addEndpoint("/API/dashbord/updateUserZone.php", [&data](const SandboxRequest& request) {
    if (request.value("zone").trimmed().isEmpty()) {
      return status("fail");
    }
    // Stored as posted, blanks included; zonesOf trims each zone when the list is filtered.
    return updateAccount(data, request, "UPDATE users SET users_zone = ? WHERE users_id = ?",
                         {request.value("zone")});
  });
  server.addEndpoint(
      "/API/dashbord/deleteuser.php", [&data, photos](const SandboxRequest& request) {
        const qint64 id = accountOf(data, request);
        if (id < 0) {
          return status("fail");
        }
        // The photo the row names, only as a plain name in the photo folder: the
        // posted `imagename` never decides which file goes.
        const QString image = data.db()
                                  .query("SELECT users_image FROM users WHERE users_id = ?", {id})
                                  .first()["users_image"]
                                  .toString();
        // A name with a folder in it differs from its own fileName: "../a.png" gives "a.png" and
        // is left alone. ".." equals its fileName and needs its own test, and so does the
        // backslash, which separates folders only on some platforms.
        if (!image.isEmpty() && QFileInfo(image).fileName() == image && image != ".." &&
            !image.contains('\\')) {
          // The result is not looked at, so a photo that is already gone doesn't stop the account
          // from being deleted.
          QFile::remove(QDir(photos).filePath(image));
        }
        data.db().query("DELETE FROM users WHERE users_id = ?", {id});
        return status("success");
      });
}

// H.R. adds an account by its address: the password the application made
// reaches the new user only by mail, and is kept only as a salted hash.
void addNewUserEndpoint(SandboxServer& server, SandboxData& data, Outbox& outbox) {
  server.addEndpoint("/API/users/addNewUser.php", [&data, &outbox](const SandboxRequest& request) {
    const QString email = request.value("email");
    const QString password = request.value("password");
    const QString company = request.value("company");
    if (!isUsersDatabase(request) || email.isEmpty() || password.isEmpty() || company.isEmpty()) {
      return status("fail");
    }
    // The account is made before anything is mailed, so a refused one, with its negative id, sends
    // no password.
    const qint64 id = data.addAccount(email, password, company);
    if (id < 0) {
      return status("fail");
    }
    const QString created = request.value("dateCreation");
    // The date is optional: an absent or malformed one leaves the creation date as addAccount set
    // it, and the request still succeeds.
    if (QDateTime::fromString(created, "yyyy-MM-dd HH:mm:ss").isValid()) {
      data.db().query("UPDATE users SET users_creation = ? WHERE users_id = ?", {created, id});
    }
    // Both texts go into one arg() call, which fills the marks in a single pass. With two chained
    // calls, a "%2" inside the company's name would be replaced by the password.
    outbox.send(QStringLiteral("account"), email, QStringLiteral("Your Kestalon account"),
                QStringLiteral("An account of %1 has been made for you.\n\nPassword: %2\n\n"
                               "Sign in to Kestalon with this address and password.")
                    .arg(company, password));
    return status("success");
  });
}

}  // namespace

void addAdminEndpoints(SandboxServer& server,
                       SandboxData& data,
                       const QString& photos,
                       Outbox& outbox) {
  // Runs once at registration, before the handlers that read and change the accounts are added.
  prepareTeam(data.db());
  addListEndpoints(server, data);
  addChangeEndpoints(server, data, photos);
  addNewUserEndpoint(server, data, outbox);
}
