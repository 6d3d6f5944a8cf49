/*
 * Builds a password by rejection sampling: bytes come from the caller's source or, in the overload
 * without arguments, from the system generator, and each accepted byte indexes the alphabet.
 */
#include "model/function/random_password.h"

#include <QRandomGenerator>

namespace {

constexpr int kPasswordLength = 8;
constexpr int kPasswordAlphabetSize = 62;
constexpr int kFirstRedrawn = 248;  // the largest multiple of 62 below 256

}  // namespace

const QString& passwordAlphabet() {
  static const QString alphabet = QStringLiteral(
      "abcdefghijklmnopqrstuvwxyz"
      "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
      "0123456789");
  return alphabet;
}

QString generateRandomPassword(const std::function<quint8()>& nextByte) {
  QString password;
  password.reserve(kPasswordLength);
  while (password.size() < kPasswordLength) {
    const quint8 byte = nextByte();
    // A rejected byte adds nothing, so more than eight may be drawn: 247 gives 247 % 62 = 61, the
    // final '9', while 250 is skipped.
    if (byte >= kFirstRedrawn) {
      continue;
    }
    password.append(passwordAlphabet().at(byte % kPasswordAlphabetSize));
  }
  return password;
}

QString generateRandomPassword() {
  return generateRandomPassword(
      [] { return static_cast<quint8>(QRandomGenerator::system()->generate() & 0xFF); });
}
