// /API/auth/: sign-up, the one-time codes that verify an address, and the
// password recovery. Codes and passwords reach the user only through the
// outbox.
#include <QRandomGenerator>

#include "endpoint_answers.h"
#include "endpoints.h"
#include "outbox.h"
#include "sandbox_data.h"
#include "sandbox_server.h"

namespace {

// A new five-digit code replaces the account's old one and is mailed.
void mailNewCode(SandboxData& data, Outbox& outbox, qint64 id, const QString& to) {
  const QString code = QString::number(QRandomGenerator::system()->bounded(10000, 100000));
  data.db().query("INSERT OR REPLACE INTO account_codes (users_id, code) VALUES (?, ?)",
                  {id, code});
  outbox.send(QStringLiteral("code"), to, QStringLiteral("Your Kestalon verification code"),
              QStringLiteral("Code: %1\n\nEnter this code on the verification screen of Kestalon.")
                  .arg(code));
}

// 6 to 15 characters the text fields take: never "&", which they drop.
QString newPassword() {
  static const QString alphabet =
      QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789-_.!#%");
  QString password;
  for (int i = 0; i < 12; ++i) {
    password += alphabet.at(QRandomGenerator::system()->bounded(int(alphabet.size())));
  }
  return password;
}

}  // namespace

void addSignUpEndpoints(SandboxServer& server, SandboxData& data, Outbox& outbox) {
  server.addEndpoint("/API/auth/signup.php", [&data, &outbox](const SandboxRequest& request) {
    const QString email = request.value("email");
    const QString password = request.value("password");
    if (!isUsersDatabase(request) || email.isEmpty() || password.isEmpty()) {
      return status("fail");
    }
    const qint64 id = data.addAccount(email, password);
    if (id < 0) {
      return status("fail");
    }
    mailNewCode(data, outbox, id, email);
    return status("success");
  });

  server.addEndpoint("/API/auth/resend_code.php", [&data, &outbox](const SandboxRequest& request) {
    const QString email = request.value("email");
    const qint64 id = isUsersDatabase(request) ? data.accountId(email) : -1;
    if (id < 0) {
      return status("fail");
    }
    mailNewCode(data, outbox, id, email);
    return status("success");
  });

  server.addEndpoint("/API/auth/submit_otp.php", [&data](const SandboxRequest& request) {
    const qint64 id = isUsersDatabase(request) ? data.accountId(request.value("email")) : -1;
    const QString otp = request.value("otp");
    const auto codes = data.db().query(
        "SELECT code FROM account_codes WHERE users_id = ? AND code = ?", {id, otp});
    if (id < 0 || otp.isEmpty() || codes.isEmpty()) {
      return status("fail");
    }
    // A code is used up by its check.
    data.db().query("DELETE FROM account_codes WHERE users_id = ?", {id});
    data.db().query("UPDATE users SET otp_approved = 'Yes' WHERE users_id = ?", {id});
    return status("success");
  });

  server.addEndpoint(
      "/API/auth/returnpassword.php", [&data, &outbox](const SandboxRequest& request) {
        const QString email = request.value("email");
        const qint64 id = isUsersDatabase(request) ? data.accountId(email) : -1;
        if (id < 0) {
          return status("fail");
        }
        // Only hashes are kept, so the stored password cannot
        // be mailed: a new one replaces it.
        const QString password = newPassword();
        data.setPassword(id, password);
        outbox.send(QStringLiteral("password"), email, QStringLiteral("Your new Kestalon password"),
                    QStringLiteral("Password: %1\n\nSign in to Kestalon with it.").arg(password));
        return status("success");
      });
}
