/*
 * Builds the activity form in the constructor: labelled fields in one card, followed by the send
 * button. The text fields work on text objects inside the controller, while the two menus start
 * from its values and report choices through its choose methods. All the fields share the
 * controller's form key, which ties them into one form.
 */
#include "view/msl/activity_form_view.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "control/msl/activity_con.h"
#include "model/design/button_download.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/list_rows.h"
#include "model/list/applist.h"
#include "model/theme/apptheme.h"
#include "state/services.h"
#include "view/msl/msl_date_field.h"
#include "view/msl/msl_form_parts.h"

namespace {

// Used by the two menus, which take a message; the text fields are given ActivityCon::required as
// their validator instead.
const QString kActivityRequired = QStringLiteral("This is required");

}  // namespace

ActivityFormView::ActivityFormView(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("ActivityFormView"));
  controller_ = Services::instance().put(std::make_shared<ActivityCon>());
  follow(controller_);
  // The callbacks below capture this plain pointer, not the shared one. They do not keep the
  // controller alive, so it has to exist for as long as they can be called.
  ActivityCon* con = controller_.get();
  // The key is a member of the controller, so the same lifetime rule applies to the fields that
  // hold this pointer.
  FormKey* key = &con->formKey;
  // isEdit is read during construction only, here for the title and below for the button: true
  // gives "Update Activity" and "Update", false gives "New Activity" and "Send". The controller
  // must therefore know its mode by the time it is registered.
  QVBoxLayout* outer = mslScreenColumn(
      this, con->isEdit ? QStringLiteral("Update Activity") : QStringLiteral("New Activity"), true);
  QVBoxLayout* column = mslFormCard(this, outer);
  // The card is reached through the layout that mslFormCard() returns; it becomes the parent of
  // the labels and fields.
  QWidget* card = column->parentWidget();

  column->addWidget(new CustomTextLabel(QStringLiteral("Activiy Date"), card));
  date_ = mslDateField(&con->date, QStringLiteral("Enter the date of activity"),
                       &ActivityCon::required, key, "activityDate", card);
  column->addWidget(date_);

  column->addWidget(new CustomTextLabel(QStringLiteral("Activity Type"), card));
  // The menu gets the current text as its starting selection, so a type the controller already
  // holds is offered at once. Later choices reach the controller through chooseType(), not through
  // a shared text object.
  type_ = mslChoiceMenu({.items = AppList::activityTypeList(),
                         .hint = QStringLiteral("Type of Activity"),
                         .message = kActivityRequired,
                         .selected = con->type.text(),
                         .onChosen = [con](const QString& kind) { con->chooseType(kind); },
                         .name = "activityType"},
                        key, card);
  column->addWidget(type_);

  column->addWidget(new CustomTextLabel(QStringLiteral("Activity Name"), card));
  // Unlike the menus, this field is bound by pointer, so it needs no callback to hand its text to
  // the controller.
  name_ = new CustomTextFormField({.controller = &con->name,
                                   .hintText = QStringLiteral("The name of Activity"),
                                   .maxLines = 1,
                                   .validator = &ActivityCon::required,
                                   .form = key},
                                  card);
  // The object name goes on the inner line edit, so a lookup by name finds the input itself and
  // not the field around it.
  name_->lineEdit()->setObjectName(QStringLiteral("activityName"));
  column->addWidget(name_);

  column->addWidget(new CustomTextLabel(QStringLiteral("Governorate"), card));
  // Works as the type menu does: the starting value is read from the controller and a choice goes
  // back through chooseGovernorate().
  governorate_ =
      mslChoiceMenu({.items = AppList::zonesList(),
                     .hint = QStringLiteral("Where does the activity occur?"),
                     .message = kActivityRequired,
                     .selected = con->governorate.text(),
                     .onChosen = [con](const QString& zone) { con->chooseGovernorate(zone); },
                     .name = "activityGovernorate"},
                    key, card);
  column->addWidget(governorate_);

  column->addWidget(new CustomTextLabel(QStringLiteral("Activity Location"), card));
  location_ = new CustomTextFormField({.controller = &con->location,
                                       .hintText = QStringLiteral("Where does the activity occur?"),
                                       .maxLines = 1,
                                       .validator = &ActivityCon::required,
                                       .form = key},
                                      card);
  location_->lineEdit()->setObjectName(QStringLiteral("activityLocation"));
  column->addWidget(location_);

  // The callback returns the result of sendActivity() to the button, where a void callback would
  // drop it.
  send_ = new ButtonDownload(
      con->isEdit ? QStringLiteral("Update") : QStringLiteral("Send"),
      [con] { return con->sendActivity(); }, AppColor::peach, false, card);
  send_->button()->setObjectName(QStringLiteral("sendActivity"));
  send_->button()->setMinimumWidth(320);
  column->addWidget(send_);
}
