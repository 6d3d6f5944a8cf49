/*
 * Builds the form that updates a doctor. The controller owns the texts and the form key, and the
 * constructor creates the fields around them, so typing and choosing write straight into the
 * controller and the update button only has to call updatSurvey. The clinic time, days off,
 * situation and notes are added only when isEdit is false. refresh then brings the heading and the
 * region field in line with the theme and the controller's state.
 */
#include "view/survey/surveyeditview.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "control/survey/doctor_form_steps.h"
#include "control/survey/surveyeditcon.h"
#include "model/design/button_download.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/my_app_bar.h"
#include "model/list/applist.h"
#include "model/theme/apptheme.h"
#include "state/navigator.h"
#include "state/services.h"
#include "view/survey/doctor_form_parts.h"
#include "view/survey/region_suggestions.h"
#include "view/users/personal_fields.h"
#include "view/users/user_details.h"

SurveyEditView::SurveyEditView(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("SurveyEditView"));
  controller_ =
      Services::instance().put(std::make_shared<SurveyEditCon>(Navigator::arguments().toMap()));
  follow(controller_);
  // The fields below receive raw pointers to the controller's texts and form key. They stay valid
  // because controller_ holds the controller and the destructor removes the fields first.
  SurveyEditCon* con = controller_.get();
  FormKey* key = &con->formKey;

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new MyAppBar(QStringLiteral("Update"), true, std::nullopt, nullptr, 70, this));
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  auto* column = new QWidget;
  auto* rows = new QVBoxLayout(column);
  rows->setContentsMargins(12, 8, 12, 24);
  heading_ = new DoctorFormHeading(QStringLiteral("Please write the accurate information"),
                                   QStringLiteral("Complet requirment and click Update"), column);
  rows->addWidget(heading_);
  card_ = new FormCard(column);
  QVBoxLayout* fields = card_->column();

  // A value the arguments brought stays chosen until another is picked.
  const auto current = [con](const QString& argument, const TextEditingController* text) {
    // An invalid QVariant means nothing chosen. If the arguments brought no "zone", the zone menu
    // therefore starts without a choice, whatever text con->zone holds.
    return con->brought(argument) ? QVariant(text->text()) : QVariant();
  };
  // Gives each menu the same form key and the card as its parent, so card_ has to be set before
  // the first call.
  const auto choice = [this, key](const DoctorChoice& wanted) {
    return doctorChoiceMenu(wanted, key, card_);
  };
  const QString mustChoose = QStringLiteral("This Is Required");
  addCaptioned(fields, QStringLiteral("Name"),
               doctorTextField(con->name.get(), QStringLiteral("Dr or Pharmacy name"), "drname",
                               true, key, card_));
  addCaptioned(fields, QStringLiteral("Class"),
               choice({.items = AppList::classList(),
                       .hint = QStringLiteral("Class"),
                       .selected = current(QStringLiteral("clas"), con->clas.get()),
                       .target = con->clas.get(),
                       .message = mustChoose,
                       .name = "clas"}));
  addCaptioned(fields, QStringLiteral("Speciality"),
               choice({.items = AppList::specialityList(),
                       .hint = QStringLiteral("Speciality"),
                       .selected = current(QStringLiteral("speciality"), con->speciality.get()),
                       .target = con->speciality.get(),
                       .message = mustChoose,
                       .showSearchBox = true,
                       .name = "speciality"}));
  addCaptioned(fields, QStringLiteral("Pharmacy"),
               doctorTextField(con->pharmacy.get(), QStringLiteral("Pharmacy"), "pharmacy", true,
                               key, card_));
  region_ = new RegionSuggestField(con->region.get(), QStringLiteral("Region"), key, card_);
  // The signal comes after the region text has been set, so update runs with the chosen name in
  // place.
  connect(region_, &RegionSuggestField::chosen, con, &Controller::update);
  addCaptioned(fields, QStringLiteral("Region"), region_);
  addCaptioned(fields, QStringLiteral("Zone"),
               choice({.items = AppList::zonesList(),
                       .hint = QStringLiteral("Zone"),
                       .selected = current(QStringLiteral("zone"), con->zone.get()),
                       .target = con->zone.get(),
                       .message = mustChoose,
                       .name = "zone"}));
  // A true isEdit means the short form. The choice is made once, while the screen is built;
  // refresh neither adds nor removes fields.
  if (!con->isEdit) {
    // The short form has none of these: nothing of them is checked or sent.
    addCaptioned(fields, QStringLiteral("Clinic Time"),
                 choice({.items = AppList::exists(),
                         .hint = QStringLiteral("Clinic Time"),
                         .selected = current(QStringLiteral("day"), con->day.get()),
                         .target = con->day.get(),
                         .message = mustChoose,
                         .name = "day"}));
    // The menu keeps the days as one text joined with ", ", and daysOff turns that text into the
    // list to preselect, so current is not needed here. The false leaves out the required check: a
    // doctor without days off is accepted.
    addCaptioned(fields, QStringLiteral("Day off"),
                 daysOffMenu(con->off.get(), QString(), QStringLiteral("Day off"),
                             DoctorFormSteps::daysOff(con->off->text()), false, key, card_));
    addCaptioned(fields, QStringLiteral("Dr's situation"),
                 choice({.items = AppList::drStatus(),
                         .hint = QStringLiteral("Choose from list"),
                         .selected = current(QStringLiteral("prescribed"), con->prescribed.get()),
                         .target = con->prescribed.get(),
                         .message = QStringLiteral("This is required"),
                         .prefixButton = statusHelpButton(),
                         .name = "prescribed"}));
    addCaptioned(fields, QStringLiteral("Notes (Optional)"),
                 doctorTextField(con->notes.get(), QStringLiteral("Enter notes about doctor"),
                                 "notes", false, key, card_));
  }
  // The callback holds con as a raw pointer. The button is a child of the card, so it goes with
  // the card while the controller still exists.
  update_ = new ButtonDownload(
      QStringLiteral("Update"), [con] { return con->updatSurvey(); }, AppColor::peach, false,
      card_);
  update_->button()->setObjectName(QStringLiteral("update"));
  update_->button()->setMinimumWidth(320);
  fields->addWidget(update_);

  rows->addWidget(card_);
  rows->addStretch();
  // The column has its layout and rows by now, as Qt wants the layout in place before setWidget.
  // The scroll area becomes the owner of the widget it is given.
  scroll->setWidget(usersColumn(column));
  layout->addWidget(scroll, 1);
  // Until this call the region field shows its first page, the text field, even if the regions are
  // still loading.
  refresh();
}

SurveyEditView::~SurveyEditView() {
  // The fields are the card's children.
  delete card_;
}

void SurveyEditView::refresh() {
  heading_->restyle();
  region_->setLoading(controller_->regionLoading);
  // The names are worked out again from regionList at each refresh; the field ignores a list equal
  // to the one it has.
  region_->setSuggestions(DoctorFormSteps::regionNames(controller_->regionList));
  card_->update();
}
