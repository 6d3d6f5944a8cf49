/*
 * Puts together the dialogs for adding, editing and reading plans. The two form dialogs share
 * planForm(), which binds its fields to the text controllers inside MyPlanCon, so what is typed is
 * already in the controller when the button calls insertPlan or updatePlan. The body is passed as
 * a builder that captures the controller by value, and the button's callback holds it too. The
 * reading dialogs only pass on finished texts.
 */
#include "view/plan/plan_dialogs.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "control/plan/my_plan_con.h"
#include "model/design/button_download.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/dialogs.h"
#include "model/design/elevated_buttons.h"
#include "model/theme/apptheme.h"
#include "state/navigator.h"

namespace {

CustomTextFormField* planField(TextEditingController* text,
                               const QString& label,
                               bool readOnly,
                               const char* name,
                               QWidget* parent) {
  CustomTextFormFieldArgs args;
  args.controller = text;
  args.labelText = label;
  args.readOnly = readOnly;
  args.maxLines = 1;
  args.spacing = QMargins(0, 8, 0, 8);
  if (readOnly) {
    args.keyboardType = KeyboardType::none;
  }
  auto* field = new CustomTextFormField(std::move(args), parent);
  field->setObjectName(QString::fromLatin1(name));
  // The inner editor may be absent, hence the test. It gets a name derived from the field's:
  // "planDate" gives "planDateEdit".
  if (field->lineEdit()) {
    field->lineEdit()->setObjectName(QString::fromLatin1(name) + QStringLiteral("Edit"));
  }
  return field;
}

// Grey while there is nothing to send.
void showAddable(ButtonDownload* add, bool noteEmpty) {
  // Works on a copy of the present look and changes the fill alone, so the rest of the button's
  // look is kept.
  BusyButton::Look look = add->button()->look();
  look.fill = noteEmpty ? AppColor::grey : AppColor::peach;
  add->button()->setLook(look);
  add->setDisabled(noteEmpty);
}

// The form is created without a parent and handed to the dialog that asked for it. The id matters
// only when adding is false; the add dialog passes an empty one.
QWidget* planForm(const std::shared_ptr<MyPlanCon>& controller, bool adding, const QString& id) {
  auto* form = new QWidget;
  form->setMinimumWidth(360);
  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(
      planField(controller->dateController.get(), QStringLiteral("Date"), true, "planDate", form));
  CustomTextFormField* note =
      planField(controller->noteController.get(), QStringLiteral("Notes"), false, "planNote", form);
  column->addWidget(note);
  if (adding) {
    auto* add = new ButtonDownload(
        QStringLiteral("Add"), [controller] { return controller->insertPlan(); }, AppColor::peach,
        false, form);
    add->button()->setObjectName(QStringLiteral("addPlan"));
    // Sets the button for the note as it is now; the listener below then follows each change. The
    // listener is tied to the button, which it must not outlive.
    showAddable(add, controller->isNoteEmpty());
    controller->isNoteEmpty.listen(add, [add](bool empty) { showAddable(add, empty); });
    column->addWidget(add);
  } else {
    // The connection is stored with the note's text controller, which the plan controller holds. A
    // shared pointer captured here would make the controller keep itself alive through its own
    // member while the connection lasts, so a weak one is locked at each change.
    QObject::connect(controller->noteController.get(), &TextEditingController::textChanged, form,
                     [weak = std::weak_ptr<MyPlanCon>(controller)] {
                       if (auto live = weak.lock()) {
                         live->update();
                       }
                     });
    // The id is copied into the callback, because the reference passed in may be gone by the time
    // of the click.
    auto* save = new ButtonDownload(
        QStringLiteral("Save Changes"), [controller, id] { return controller->updatePlan(id); },
        AppColor::peach, false, form);
    save->button()->setObjectName(QStringLiteral("savePlan"));
    column->addWidget(save);
  }
  return form;
}

}  // namespace

int showAddPlanDialog(std::shared_ptr<MyPlanCon> controller) {
  return dialogWithBody(DialogType::noHeader, QStringLiteral("Add Plan"), QString(),
                        [controller] { return planForm(controller, true, QString()); });
}

int showEditPlanDialog(std::shared_ptr<MyPlanCon> controller, const QString& id) {
  return dialogWithBody(DialogType::noHeader, QStringLiteral("Edit Plan"), QString(),
                        [controller, id] { return planForm(controller, false, id); });
}

void showPlanTutorial() {
  // The button is built inside the call whose result it needs, so the route id travels through a
  // shared integer. It holds -1 until dialogWithBody returns; a click later reads the real id, and
  // if no navigator holds that route nothing is closed.
  auto route = std::make_shared<int>(-1);
  *route = dialogWithBody(
      DialogType::info, QStringLiteral("Welcome to New Plan!"),
      QStringLiteral("To add a plan, long-press on a date. To show all details, tap on a plan."),
      [route] {
        auto* body = new QWidget;
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(0, 8, 0, 0);
        auto* gotIt = new CustomElevatedButton(QStringLiteral("Got it!"), [route] {
          if (Navigator* navigator = Navigator::holding(*route)) {
            navigator->closeRoute(*route);
          }
        });
        gotIt->setObjectName(QStringLiteral("planTutorialOk"));
        column->addWidget(gotIt);
        return body;
      });
}

void showPlanNote(const QString& date, const QString& note) {
  dialogWithoutBtn(date, note, DialogType::info);
}

void showTeamPlanDetails(const QString& date,
                         const QString& name,
                         const QString& zone,
                         const QString& note) {
  // The three parts are always joined by line breaks, so an empty zone leaves a blank line between
  // name and note.
  dialogWithoutBtn(date, name + QLatin1Char('\n') + zone + QLatin1Char('\n') + note,
                   DialogType::info);
}
