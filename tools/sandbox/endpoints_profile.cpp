// /API/auth/update_info.php, /API/users/profileedit.php and
// /API/dashbord/deactive.php: the personal information of the first login,
// the profile edit and the deactivation of an account.
#include "endpoint_answers.h"
#include "endpoints.h"
#include "sandbox_data.h"
#include "sandbox_server.h"

namespace {

// The account the request names, or -1 (the client sends `id`).
qint64 profileAccountOf(SandboxData& data, const SandboxRequest& request) {
  if (!isUsersDatabase(request)) {
    return -1;
  }
  bool ok = false;
  const qint64 id = request.value("id").toLongLong(&ok);
  return ok && !data.userRow(id).isEmpty() ? id : -1;
}

// Replaces the account's photo by the uploaded one; the old photo is found
// from the stored row, never from what the client names.
void replacePhoto(SandboxData& data, qint64 id, const SandboxFile& image) {
  const QString old = data.userRow(id).value("users_image").toString();
  const QString name = data.storePhoto(id, image.fileName, image.data);
  data.db().query("UPDATE users SET users_image = ? WHERE users_id = ?", {name, id});
  data.removePhoto(old);
}

}  // namespace

void addProfileEndpoints(SandboxServer& server, SandboxData& data) {
  server.addEndpoint("/API/auth/update_info.php", [&data](const SandboxRequest& request) {
    const qint64 id = profileAccountOf(data, request);
    const SandboxFile* image = request.file("image");
    if (id < 0 || !image || request.value("password").isEmpty()) {
      return status("fail");
    }
    const auto taken =
        data.db().query("SELECT users_id FROM users WHERE users_phone = ? AND users_id <> ?",
                        {request.value("phone"), id});
    if (!taken.isEmpty()) {
      return status("fail");
    }
    // Stored and waiting for a leader to activate the account.
    data.db().query(
        "UPDATE users SET users_name = ?, users_birth = ?, users_hiring = ?, users_position = ?,"
        " users_zone = ?, users_phone = ?, users_adress = ?, info_updated = 'Yes',"
        " users_approved = 0 WHERE users_id = ?",
        {request.value("username"), request.value("birth"), request.value("hiring"),
         QStringLiteral("Medical Rep."), request.value("zone"), request.value("phone"),
         request.value("adress"), id});
    data.setPassword(id, request.value("password"));
    replacePhoto(data, id, *image);
    return status("success");
  });

  server.addEndpoint("/API/users/profileedit.php", [&data](const SandboxRequest& request) {
    const qint64 id = profileAccountOf(data, request);
    if (id < 0) {
      return status("fail");
    }
    data.db().query(
        "UPDATE users SET users_name = ?, users_birth = ?, users_hiring = ?, users_adress = ?,"
        " users_phone = ? WHERE users_id = ?",
        {request.value("username"), request.value("birth"), request.value("hiring"),
         request.value("adress"), request.value("phone"), id});
    if (const SandboxFile* image = request.file("image")) {
      replacePhoto(data, id, *image);
    }
    return status("success");
  });

  server.addEndpoint("/API/dashbord/deactive.php", [&data](const SandboxRequest& request) {
    const qint64 id = profileAccountOf(data, request);
    if (id < 0) {
      return status("fail");
    }
    data.db().query("UPDATE users SET users_approved = 0 WHERE users_id = ?", {id});
    return status("success");
  });
}
