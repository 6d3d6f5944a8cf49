/*
 * Builds the "Add new Doctor" form and binds its fields to a SurveyInsertCon registered for the
 * screen. The constructor creates the controller first, because the fields, the menus and the form
 * key are handed pointers into it. The fields then stand in one column, form_, inside a scroll
 * area, and the button below them runs the controller's addSurvey(). Field values are not copied
 * in refresh(), which passes on just the heading's style and the state of the region suggestions.
 * On destruction the form goes before the controller, so that those pointers stay valid to the
 * end.
 */
#include "view/survey/surveyinsertview.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "control/survey/doctor_form_steps.h"
#include "control/survey/surveyinsertcon.h"
#include "model/design/button_download.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/my_app_bar.h"
#include "model/list/applist.h"
#include "model/theme/apptheme.h"
#include "state/services.h"
#include "view/survey/doctor_form_parts.h"
#include "view/survey/region_suggestions.h"
#include "view/users/personal_fields.h"
#include "view/users/user_details.h"

namespace {

// Hint without a full stop, used by the clinic time, day off and status menus. The class,
// speciality and zone menus take the constructor's chooseFromList, which ends in one, so merging
// the two would change the text on screen.
const QString kChooseFromList = QStringLiteral("Choose from list");

}  // namespace

SurveyInsertView::SurveyInsertView(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("SurveyInsertView"));
  controller_ = Services::instance().put(std::make_shared<SurveyInsertCon>());
  follow(controller_);
  // Plain pointers are enough here: controller_ holds the object while the form's widgets exist,
  // as the destructor deletes those first.
  SurveyInsertCon* con = controller_.get();
  FormKey* key = &con->formKey;

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(
      new MyAppBar(QStringLiteral("Add new Doctor"), true, std::nullopt, nullptr, 70, this));
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  form_ = new QWidget;
  auto* fields = new QVBoxLayout(form_);
  fields->setContentsMargins(12, 8, 12, 24);

  heading_ =
      new DoctorFormHeading(QStringLiteral("Please provide accurate information."),
                            QStringLiteral("Complete the requirements and click 'Add'."), form_);
  fields->addWidget(heading_);
  addCaptioned(fields, QStringLiteral("Name"),
               doctorTextField(con->drname.get(), QStringLiteral("Dr or Pharmacy name."), "drname",
                               true, key, form_));
  // Adds the shared form key and parent to a choice. Members left out of the braces keep their
  // defaults, and those named must follow the declaration order of DoctorChoice.
  const auto choice = [this, key](const DoctorChoice& wanted) {
    return doctorChoiceMenu(wanted, key, form_);
  };
  const QString chooseFromList = QStringLiteral("Choose from list.");
  const QString mustChoose = QStringLiteral("This Is Required");
  addCaptioned(fields, QStringLiteral("Class"),
               choice({.items = AppList::classList(),
                       .hint = chooseFromList,
                       .selected = {},
                       .target = con->clas.get(),
                       .message = mustChoose,
                       .name = "clas"}));
  addCaptioned(fields, QStringLiteral("Speciality"),
               choice({.items = AppList::specialityList(),
                       .hint = chooseFromList,
                       .selected = {},
                       .target = con->speciality.get(),
                       .message = mustChoose,
                       .showSearchBox = true,
                       .name = "speciality"}));
  addCaptioned(fields, QStringLiteral("Pharmacy"),
               doctorTextField(con->pharmacy.get(), QStringLiteral("Pharmacy name."), "pharmacy",
                               true, key, form_));
  region_ =
      new RegionSuggestField(con->region.get(), QStringLiteral("Region of thr Dr."), key, form_);
  addCaptioned(fields, QStringLiteral("Region"), region_);
  addCaptioned(fields, QStringLiteral("Zone"),
               choice({.items = AppList::zonesList(),
                       .hint = chooseFromList,
                       .selected = {},
                       .target = con->zone.get(),
                       .message = mustChoose,
                       .name = "zone"}));
  // The clinic time is kept in the controller's `day`, while the days off chosen below go to
  // `off`.
  addCaptioned(fields, QStringLiteral("Clinic Time"),
               choice({.items = AppList::exists(),
                       .hint = kChooseFromList,
                       .selected = {},
                       .target = con->day.get(),
                       .message = mustChoose,
                       .name = "day"}));
  addCaptioned(fields, QStringLiteral("Day off"),
               daysOffMenu(con->off.get(), QStringLiteral("Chose the day(s) off"), kChooseFromList,
                           {}, true, key, form_));
  addCaptioned(fields, QStringLiteral("Dr's Status"),
               choice({.items = AppList::drStatus(),
                       .hint = kChooseFromList,
                       .selected = {},
                       .target = con->prescribed.get(),
                       .message = QStringLiteral("This is required"),
                       .prefixButton = statusHelpButton(),
                       .name = "prescribed"}));
  // The flag before the key is false here and true for the other text fields and the days off, in
  // line with the caption's "Optional".
  addCaptioned(fields, QStringLiteral("Notes (Optional)"),
               doctorTextField(con->notes.get(), QStringLiteral("Enter notes about doctor"),
                               "notes", false, key, form_));
  add_ = new ButtonDownload(
      QStringLiteral("Add"), [con] { return con->addSurvey(); }, AppColor::peach, false, form_);
  add_->button()->setObjectName(QStringLiteral("add"));
  add_->button()->setMinimumWidth(320);
  fields->addWidget(add_);
  fields->addStretch();

  // Handed over once the layout is set and filled, since QScrollArea expects its widget to have a
  // layout by then.
  scroll->setWidget(usersColumn(form_));
  layout->addWidget(scroll, 1);
  // Needs heading_ and region_, so it runs after both are made. Called from a constructor, it
  // resolves to this class's own refresh().
  refresh();
}

// The body of a destructor runs before members are released, whereas QWidget deletes its children
// after that. Without this delete the fields would outlive controller_'s hold on the form they
// leave. form_ is a QPointer, so if the widget is already gone this deletes null, which does
// nothing.
SurveyInsertView::~SurveyInsertView() {
  // The fields are the form's children.
  delete form_;
}

// Reads the controller and writes to the view, never the other way, so it can be repeated at any
// time without touching what the user typed in the other fields.
void SurveyInsertView::refresh() {
  heading_->restyle();
  region_->setLoading(controller_->regionLoading);
  region_->setSuggestions(DoctorFormSteps::regionNames(controller_->regionList));
}
