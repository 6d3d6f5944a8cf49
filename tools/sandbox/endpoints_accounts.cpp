// /API/auth/ and /API/users/: sign-in, the account check, the log-in report and
// the colleague list.
#include <QJsonArray>

#include "endpoint_answers.h"
#include "endpoints.h"
#include "sandbox_data.h"
#include "sandbox_server.h"

void addAccountEndpoints(SandboxServer& server, SandboxData& data) {
  server.addEndpoint("/API/auth/new_sign_in.php", [&data](const SandboxRequest& request) {
    if (!isUsersDatabase(request)) {
      return status("fail");
    }
    // A negative id stands for a refused sign-in and is answered "failure", apart from the "fail"
    // of a wrong database.
    const qint64 id = data.checkPassword(request.value("email"), request.value("password"));
    if (id < 0) {
      return status("failure");
    }
    const auto flags = data.db().query(
        "SELECT users_approved, otp_approved, info_updated FROM users WHERE users_id = ?", {id});
    // Relies on the id that checkPassword gave having a row in users, as first() needs a list that
    // isn't empty.
    const QVariantMap& row = flags.first();
    // Tested only after the password, so a caller with a wrong password gets "failure" and learns
    // nothing of the approval.
    if (row["users_approved"].toLongLong() == 0) {
      return status("not approved");
    }
    QJsonObject answer = status("success");
    answer.insert("otp_approved", row["otp_approved"].toString());
    answer.insert("info_updated", row["info_updated"].toString());
    answer.insert("data", QJsonArray{data.userRow(id)});
    return answer;
  });

  server.addEndpoint("/API/users/profile.php", [&data](const SandboxRequest& request) {
    bool ok = false;
    const qint64 id = request.value("id").toLongLong(&ok);
    // An id that is no number, another database and an empty row from userRow all end in the same
    // empty object, and so in one "fail".
    const QJsonObject row = ok && isUsersDatabase(request) ? data.userRow(id) : QJsonObject();
    if (row.isEmpty()) {
      return status("fail");
    }
    QJsonObject answer = status("success");
    answer.insert("data", QJsonArray{row});
    return answer;
  });

  server.addEndpoint("/API/auth/enter.php", [&data](const SandboxRequest& request) {
    if (!isUsersDatabase(request)) {
      return status("fail");
    }
    // Each sign-in adds a row and none is changed. The administration's lists take the row with
    // the highest id as the latest one, and compare users_id as text.
    data.db().query("INSERT INTO log_ins (users_id, date, version) VALUES (?, ?, ?)",
                    {request.value("id"), request.value("date"), request.value("version")});
    return status("success");
  });

  server.addEndpoint("/API/users/users.php", [&data](const SandboxRequest& request) {
    if (!isUsersDatabase(request)) {
      return status("fail");
    }
    // The columns are named one by one, so a column added to users stays out of the answer until
    // it is listed here. A company without accounts gets "success" with an empty list.
    const auto rows = data.db().query(
        "SELECT users_id, users_name, users_position, users_zone, users_image, users_email,"
        " users_adress, users_birth, users_hiring, users_phone, users_creation FROM users"
        " WHERE users_company = ? ORDER BY users_name",
        {request.value("co")});
    QJsonArray list;
    for (const QVariantMap& row : rows) {
      list.append(toJson(row));
    }
    QJsonObject answer = status("success");
    answer.insert("data", list);
    return answer;
  });
}
