/*
 * Reads user accounts from backend rows and writes them back as ordered pairs. A table links each
 * accepted key to a member of the struct, and the kind of that member selects the reader that
 * checks the value. Null becomes an absent member, while a value of the wrong kind throws and ends
 * the whole row. Keys outside the table are passed over, so the table decides what a record can
 * hold.
 */
#include "model/dashbord/dashbord_model.h"

#include <cmath>
#include <variant>

#include "control/crud_error.h"
#include "control/text_of.h"

namespace {

// Being [[noreturn]], it lets userText end on this call without a return value.
[[noreturn]] void refuseUserMember(const QString& key, const JsonView& value) {
  throw RequestError(QStringLiteral("The user's %1 is %2").arg(key, jsonKindName(value)));
}

// Only null counts as absent; an empty text is kept as a present, empty value.
std::optional<QString> userText(const QString& key, const JsonView& value) {
  if (value.isString()) {
    return value.toString();
  }
  if (value.isNull()) {
    return std::nullopt;
  }
  refuseUserMember(key, value);
}

std::optional<qint64> userInteger(const QString& key, const JsonView& value) {
  if (value.isNull()) {
    return std::nullopt;
  }
  const double number = value.toDouble();
  // The kind is tested before the number is used. 3.0 passes as 3, while 3.5 and the text "3" are
  // refused.
  if (!value.isDouble() || std::trunc(number) != number) {
    refuseUserMember(key, value);
  }
  return static_cast<qint64>(number);
}

// It builds on userText, so null is absent and a number is refused there. A text that
// parseDateTime cannot read, an empty one included, throws rather than counting as absent; the
// message names the key but not the text.
std::optional<BackendDateTime> userDateTime(const QString& key, const JsonView& value) {
  const std::optional<QString> text = userText(key, value);
  if (!text) {
    return std::nullopt;
  }
  std::optional<BackendDateTime> moment = parseDateTime(*text);
  if (!moment) {
    throw RequestError(QStringLiteral("The user's %1 is not a date-time").arg(key));
  }
  return moment;
}

using TextMember = std::optional<QString> DashbordModel::*;
using IntegerMember = std::optional<qint64> DashbordModel::*;
using MomentMember = std::optional<BackendDateTime> DashbordModel::*;

// The variant holds a pointer to a member, and its alternative doubles as the type tag by which
// fromJson picks the reader.
struct RowMember {
  QLatin1String key;
  std::variant<TextMember, IntegerMember, MomentMember> member;
};

// The members read from a row. users_password, users_otp and users_token
// are not among them, so they never leave the row.
const RowMember kRowMembers[] = {
    {QLatin1String("users_id"), &DashbordModel::usersId},
    {QLatin1String("users_name"), &DashbordModel::usersName},
    {QLatin1String("users_birth"), &DashbordModel::usersBirth},
    {QLatin1String("users_hiring"), &DashbordModel::usersHiring},
    {QLatin1String("users_position"), &DashbordModel::usersPosition},
    {QLatin1String("users_zone"), &DashbordModel::usersZone},
    {QLatin1String("users_adress"), &DashbordModel::usersAdress},
    {QLatin1String("users_phone"), &DashbordModel::usersPhone},
    {QLatin1String("users_email"), &DashbordModel::usersEmail},
    {QLatin1String("users_image"), &DashbordModel::usersImage},
    {QLatin1String("users_otp_approve"), &DashbordModel::usersOtpApprove},
    {QLatin1String("users_info"), &DashbordModel::usersInfo},
    {QLatin1String("users_approved"), &DashbordModel::usersApproved},
    {QLatin1String("users_rule"), &DashbordModel::usersRule},
    {QLatin1String("users_creation"), &DashbordModel::usersCreation},
    {QLatin1String("users_enter"), &DashbordModel::usersEnter},
    {QLatin1String("users_version"), &DashbordModel::usersVersion},
    {QLatin1String("users_company"), &DashbordModel::usersCompany},
};

// Matches the key exactly, case included. The result points into the constant table, so it stays
// valid; null means the key is not to be read.
const RowMember* rowMember(const QString& key) {
  for (const RowMember& each : kRowMembers) {
    if (each.key == key) {
      return &each;
    }
  }
  return nullptr;
}

// For the texts and integers, which QJsonValue can hold directly; an absent value becomes JSON
// null, so its key is still written.
template <class T>
QJsonValue userJson(const std::optional<T>& value) {
  return value ? QJsonValue(*value) : QJsonValue();
}

// Overload resolution prefers this plain function to the template for date-times, which QJsonValue
// cannot be built from.
QJsonValue userJson(const std::optional<BackendDateTime>& value) {
  return value ? QJsonValue(value->toIsoText()) : QJsonValue();
}

}  // namespace

DashbordModel DashbordModel::fromJson(const JsonObjectView& json) {
  // One pass over the row's members rather than a search for each: a list
  // of thousands of users is read within the time of its parse.
  DashbordModel user;
  for (auto it = json.constBegin(); it != json.constEnd(); ++it) {
    const QString key = it.key();
    const RowMember* found = rowMember(key);
    // Skipped before its value is looked at, so an unlisted member can hold any kind without
    // making the row fail.
    if (!found) {
      continue;
    }
    const JsonView value = it.value();
    // For example, users_approved with the value 1 finds an IntegerMember, goes through
    // userInteger and lands in usersApproved. The last branch relies on the variant having just
    // three alternatives: a fourth would need its own branch, or std::get would throw.
    if (const auto* text = std::get_if<TextMember>(&found->member)) {
      user.*(*text) = userText(key, value);
    } else if (const auto* integer = std::get_if<IntegerMember>(&found->member)) {
      user.*(*integer) = userInteger(key, value);
    } else {
      user.*std::get<MomentMember>(found->member) = userDateTime(key, value);
    }
  }
  return user;
}

QList<QPair<QString, QJsonValue>> DashbordModel::toJson() const {
  // A list keeps this order, whereas a QJsonObject would sort the keys. It is written apart from
  // kRowMembers, so a new member has to be added in both places to be read and written.
  return {
      {QStringLiteral("users_id"), userJson(usersId)},
      {QStringLiteral("users_name"), userJson(usersName)},
      {QStringLiteral("users_birth"), userJson(usersBirth)},
      {QStringLiteral("users_hiring"), userJson(usersHiring)},
      {QStringLiteral("users_position"), userJson(usersPosition)},
      {QStringLiteral("users_zone"), userJson(usersZone)},
      {QStringLiteral("users_adress"), userJson(usersAdress)},
      {QStringLiteral("users_phone"), userJson(usersPhone)},
      {QStringLiteral("users_email"), userJson(usersEmail)},
      {QStringLiteral("users_image"), userJson(usersImage)},
      {QStringLiteral("users_otp_approve"), userJson(usersOtpApprove)},
      {QStringLiteral("users_info"), userJson(usersInfo)},
      {QStringLiteral("users_approved"), userJson(usersApproved)},
      {QStringLiteral("users_rule"), userJson(usersRule)},
      {QStringLiteral("users_creation"), userJson(usersCreation)},
      {QStringLiteral("users_enter"), userJson(usersEnter)},
      {QStringLiteral("users_version"), userJson(usersVersion)},
      {QStringLiteral("users_company"), userJson(usersCompany)},
  };
}

QString DashbordModel::idText() const {
  return usersId ? QString::number(*usersId) : QStringLiteral("null");
}

// An absent approval gives "null", which removeByApproval matches with neither "1" nor "0".
QString DashbordModel::approvedText() const {
  return usersApproved ? QString::number(*usersApproved) : QStringLiteral("null");
}
