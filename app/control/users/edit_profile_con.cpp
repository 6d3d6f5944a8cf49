/*
 * Fills the profile form from the route, lets the user pick a new photo and sends the edit.
 * Whether a photo was picked decides the way: a plain post without one, an upload with one, and
 * both end in the same answer object, which is then judged once. Only a "success" stores the new
 * user name and replaces all routes with home. onInit has to run before checking or sending, as it
 * creates the text controllers.
 */
#include "edit_profile_con.h"

#include <QJsonObject>
#include <QVariantMap>
#include <stdexcept>

#include "control/crud.h"
#include "control/crud_update.h"
#include "control/my_service.h"
#include "control/text_of.h"
#include "model/auth/user_rules.h"
#include "model/design/dialogs.h"
#include "model/function/personal_image.h"
#include "state/navigator.h"
#include "state/services.h"

namespace {

// Gives an empty text for an absent or null argument, where textOf would give the word "null" to
// be shown in the field.
QString argumentText(const QVariantMap& arguments, const char* key) {
  const QVariant value = arguments.value(QString::fromLatin1(key));
  return value.isValid() && !value.isNull() ? textOf(value) : QString();
}

}  // namespace

EditProfileCon::EditProfileCon()
    : service(Services::instance().get<MyService>()),
      profileEditData(Services::instance().get<Crud>(), service) {}

void EditProfileCon::onInit() {
  const QVariantMap arguments = Navigator::arguments().toMap();
  username = std::make_unique<TextEditingController>(argumentText(arguments, "name"));
  birth = std::make_unique<TextEditingController>(argumentText(arguments, "birth"));
  hiring = std::make_unique<TextEditingController>(argumentText(arguments, "hiring"));
  phone = std::make_unique<TextEditingController>(argumentText(arguments, "phone"));
  adress = std::make_unique<TextEditingController>(argumentText(arguments, "users_adress"));
  // Not a field the user sees as text, so it skips argumentText: with no image argument it holds
  // "null". It is sent back along with either kind of edit.
  imagename = textOf(arguments.value(QStringLiteral("image")));
}

bool EditProfileCon::validateForm() {
  // Without a screen the fields' own rules are checked directly.
  if (formKey.fieldCount() > 0) {
    return formKey.validate();
  }
  // Each rule gives a set result when it refuses the text, so the form passes only when all five
  // come back unset.
  return !validArabicTripleName(username->text()) && !validRequired(birth->text()) &&
         !validRequired(hiring->text()) && !validAddress(adress->text()) &&
         !validPhone(phone->text());
}

QCoro::Task<> EditProfileCon::uploadFuc() {
  auto self = this->self<EditProfileCon>();
  // An empty result leaves the photo picked earlier in place.
  if (auto picked = co_await pickPersonalImage()) {
    image = std::move(picked);
    update();
  }
}

QCoro::Task<> EditProfileCon::updateProfile() {
  auto self = this->self<EditProfileCon>();
  if (!validateForm()) {
    dialogWithoutBtn(QStringLiteral("You have forgotten some requirements."), QString(),
                     DialogType::warning);
    update();
    co_return;
  }
  QJsonObject answer;
  // The photo picked in uploadFuc decides the branch; a form post carries only the name of the
  // current one.
  if (!image) {
    const RequestResult<QJsonObject> result = co_await profileEditData.updateData(
        username->text(), birth->text(), hiring->text(), adress->text(), phone->text(), imagename);
    if (result.isFailure()) {
      throw std::runtime_error("The profile edit got no answer");
    }
    answer = result.value();
  } else {
    const FormFields fields = profileEditData.requestFields(
        username->text(), birth->text(), hiring->text(), adress->text(), phone->text(), imagename);
    const QString endpoint = ProfileEditData::endpoint();
    const QString users = QStringLiteral("users");
    // Capturing this is enough here: the hold at the top keeps the controller in being while the
    // upload may still call it.
    const std::function<bool()> live = [this] { return isLive(); };
    const auto uploaded =
        co_await CrudUpdate().uploadImageOnly(endpoint, fields, *image, users, live);
    // Has to come before the check for an answer, because leaving the form can also end without
    // one and must not be reported as an error.
    if (!isLive()) {
      co_return;  // left during the probe (nothing was sent) or the upload
    }
    if (!uploaded) {
      throw std::runtime_error("The profile edit got no answer");
    }
    answer = uploaded->toObject();
  }
  // Needed for the plain post, which has not yet checked whether the form is still there.
  if (!isLive()) {
    co_return;  // the form has gone: the next home refresh brings the new name
  }
  if (answer.value(QStringLiteral("status")).toString() == QLatin1String("success")) {
    // Stored before the routes are replaced, so the new name is in place by the time home opens.
    service->prefs().setString(QStringLiteral("username"), username->text());
    replaceAllRoutes(QStringLiteral("/home"));
    dialogWithoutBtn(QStringLiteral("Success"), QStringLiteral("The information has been updated"),
                     DialogType::success);
  }
  update();
}
