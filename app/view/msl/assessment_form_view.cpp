/*
 * Builds the assessment form once and from then on only updates it. The constructor registers the
 * controller and lays out a card whose widgets work on it directly: the score fields use its text
 * controllers, the choosers report picks through its choose methods, and the validated inputs
 * share its formKey. refresh() carries state the other way, copying quarter, year and the
 * reloading and sending flags into the widgets already made. It dereferences both menus and the
 * send button, so it may run only after they exist; the user chooser alone is allowed to be
 * missing.
 */
#include "view/msl/assessment_form_view.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "control/msl/assessment_form_controller.h"
#include "model/design/button_download.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/list_rows.h"
#include "model/list/applist.h"
#include "model/theme/apptheme.h"
#include "state/async.h"
#include "state/services.h"
#include "view/msl/msl_form_parts.h"
#include "view/msl/msl_user_choice.h"

namespace {

constexpr int kQuartileMenuWidth = 170;

// Controller and filter are taken by value because a coroutine keeps its parameters in its own
// frame. The lookup can still be suspended when the caller's variables, or the whole screen, are
// gone.
QCoro::Task<QVariantList> usersMatching(std::shared_ptr<AssessmentFormController> controller,
                                        QString filter) {
  co_return co_await controller->getUserData(filter);
}

}  // namespace

// The layout is settled here from isEditing, read right after the controller is made, so the
// controller has to know by then whether it is in an edit. No later refresh() adds or removes
// fields.
AssessmentFormView::AssessmentFormView(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("AssessmentFormView"));
  controller_ = Services::instance().put(std::make_shared<AssessmentFormController>());
  follow(controller_);
  AssessmentFormController* con = controller_.get();
  QVBoxLayout* outer = mslScreenColumn(this, QStringLiteral("Assessment"), true);
  QVBoxLayout* column = mslFormCard(this, outer);
  QWidget* card = column->parentWidget();

  // In an edit userStack_ and user_ stay null, which is why refresh() tests the stack first.
  if (!con->isEditing) {
    column->addWidget(new CustomTextLabel(QStringLiteral("Name"), card));
    column->addWidget(userChooser(card));
  }
  column->addWidget(new CustomTextLabel(QStringLiteral("Select quartile"), card));
  column->addWidget(quartileRow(card));

  const auto& criteria = AssessmentFormController::criteria();
  for (std::size_t i = 0; i < criteria.size(); ++i) {
    // Copied out of the table so that each validator carries its own limit by value.
    const int maximum = criteria[i].maximum;
    column->addWidget(new CustomTextLabel(QString::fromLatin1(criteria[i].label), card));
    // One index ties criteria()[i], con->scores[i] and scores_[i] together. scores_ has six slots,
    // so a seventh criterion needs a larger array as well.
    scores_[i] = new CustomTextFormField({.controller = &con->scores[i],
                                          .hintText = QString::fromLatin1(criteria[i].hint),
                                          .maxLines = 1,
                                          .validator =
                                              [maximum](const QString& value) {
                                                return AssessmentFormController::validatePoints(
                                                    value, maximum);
                                              },
                                          .form = &con->formKey},
                                         card);
    scores_[i]->lineEdit()->setObjectName(QString::fromLatin1(criteria[i].field));
    column->addWidget(scores_[i]);
  }

  send_ = new ButtonDownload(
      con->hasArguments ? QStringLiteral("Update") : QStringLiteral("Send"),
      [con] { return con->sendAssessment(); }, AppColor::peach, false, card);
  send_->button()->setObjectName(QStringLiteral("sendAssessment"));
  send_->button()->setMinimumWidth(320);
  column->addWidget(send_);
  refresh();
}

QWidget* AssessmentFormView::userChooser(QWidget* parent) {
  auto controller = controller_;
  AssessmentFormController* con = controller_.get();
  // The lookup gets the shared pointer because usersMatching() passes it on into a coroutine;
  // choosing an entry finishes at once and makes do with the bare one. user_ is filled through the
  // last argument, so it is set only after this call.
  userStack_ = mslUserChooser(
      {.users = [controller](QString filter) { return usersMatching(controller, filter); },
       .onChosen = [con](const QVariantMap& entry) { con->chooseUser(entry); },
       .validator = &AssessmentFormController::checkUser,
       .reloaded = [con] { return con->reloaded; },
       .reload = [controller] { detach(controller->updateUserList()); },
       .hint = QStringLiteral("Enter the name of Med. Rep."),
       .form = &con->formKey},
      parent, &user_);
  user_->setObjectName(QStringLiteral("medRep"));
  return userStack_;
}

QWidget* AssessmentFormView::quartileRow(QWidget* parent) {
  AssessmentFormController* con = controller_.get();
  auto* row = new QWidget(parent);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(0);
  quarter_ =
      mslChoiceMenu({.items = AppList::quartileList(),
                     .hint = QStringLiteral("Quartile"),
                     .message = QStringLiteral("Please select a quartile"),
                     .selected = con->quarter.text(),
                     .onChosen = [con](const QString& chosen) { con->chooseQuarter(chosen); },
                     .name = "quarter"},
                    &con->formKey, row);
  year_ = mslChoiceMenu({.items = AppList::yearsList(),
                         .hint = QStringLiteral("Year"),
                         .message = QStringLiteral("Please select a year"),
                         .selected = con->year.text(),
                         .onChosen = [con](const QString& chosen) { con->chooseYear(chosen); },
                         .name = "year"},
                        &con->formKey, row);
  // Both menus get the same width, and with no spacing they form one block of 170 + 170 = 340
  // pixels, which the stretches on either side keep centred.
  for (CustomDropMenu* menu : {quarter_, year_}) {
    menu->setFixedWidth(kQuartileMenuWidth);
  }
  line->addStretch();
  line->addWidget(quarter_);
  line->addWidget(year_);
  line->addStretch();
  return row;
}

void AssessmentFormView::refresh() {
  AssessmentFormController* con = controller_.get();
  if (userStack_) {
    showMslPage(userStack_, con->reloading ? 1 : 0);
    restyleLoadingTexts(userStack_);
  }
  // The stored text is turned into a menu item before comparing, and a menu is written only when
  // the two differ, so a refresh without news leaves it alone.
  const QVariant quarter = chosenItem(con->quarter.text());
  if (quarter_->selectedItem() != quarter) {
    quarter_->setSelectedItem(quarter);
  }
  const QVariant year = chosenItem(con->year.text());
  if (year_->selectedItem() != year) {
    year_->setSelectedItem(year);
  }
  // The constructor makes the same choice for the first label. Change both together, since this
  // one replaces it as soon as refresh() runs.
  const QString idle = con->hasArguments ? QStringLiteral("Update") : QStringLiteral("Send");
  send_->setText(con->sending ? QStringLiteral("Please Wait....") : idle);
}
