/*
 * Builds the training form around a TrainingFormCon, which holds the texts and loading flags while
 * the view holds the widgets. Products, kinds and team members are each read from the controller
 * as one separated text, which chosenIn() splits for the drop-downs; their callbacks hand the new
 * selection back to the controller. refresh() then brings the loading pages and the product
 * selection in line with the controller.
 */
#include "view/msl/msl_training_form_view.h"

#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "control/msl/training_form_con.h"
#include "model/design/button_download.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/list_rows.h"
#include "model/list/applist.h"
#include "model/theme/apptheme.h"
#include "state/async.h"
#include "state/services.h"
#include "view/msl/msl_date_field.h"
#include "view/msl/msl_form_parts.h"
#include "view/msl/msl_product_choice.h"
#include "view/msl/msl_user_choice.h"

namespace {

// Must match the separator in the controller's texts. A choice whose own name contained it would
// be read back as two.
const QString kTrainingChoiceSeparator = QStringLiteral(", ");

// The choices a text of the form stands for: none for an empty text.
QVariantList chosenIn(const QString& text) {
  // Splitting an empty text gives one empty string, not an empty list, so without this check an
  // untouched field would start with a blank choice. "A, B" gives the two choices A and B.
  return text.isEmpty() ? QVariantList() : variantsOf(text.split(kTrainingChoiceSeparator));
}

// A free coroutine that takes the controller by value: its parameters live in the coroutine frame,
// so the controller stays alive until the search ends, even if the form closes first. A lambda's
// captures would not be kept that way, which is why the lambdas below only call these functions.
QCoro::Task<QVariantList> traineesMatching(std::shared_ptr<TrainingFormCon> controller,
                                           QString filter) {
  co_return co_await controller->getUserData(filter);
}

QCoro::Task<QVariantList> productsMatching(std::shared_ptr<TrainingFormCon> controller,
                                           QString filter) {
  co_return variantsOf(co_await controller->loadItemsFromVesko(filter));
}

QCoro::Task<QVariantList> teamMatching(std::shared_ptr<TrainingFormCon> controller,
                                       QString filter) {
  co_return variantsOf(co_await controller->getTeamData(filter));
}

}  // namespace

MSLTrainingFormView::MSLTrainingFormView(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("MSLTrainingFormView"));
  // Comes before the fields because the title, the set of fields and their first values are all
  // read from the controller. isEdit is read only while the form is built, so a later change would
  // not alter the layout.
  controller_ = Services::instance().put(std::make_shared<TrainingFormCon>());
  follow(controller_);
  TrainingFormCon* con = controller_.get();
  // A second handle on the same controller: controller_ keeps the raw pointer valid for the form,
  // while the copies captured by the search and reload callbacks hold it for as long as those
  // callbacks exist.
  auto controller = controller_;
  QVBoxLayout* outer = mslScreenColumn(
      this, con->isEdit ? QStringLiteral("Update Training") : QStringLiteral("Training Report"),
      true);
  QVBoxLayout* column = mslFormCard(this, outer);
  QWidget* card = column->parentWidget();

  column->addWidget(new CustomTextLabel(QStringLiteral("Date of Training"), card));
  date_ = mslDateField(&con->date, QStringLiteral("Enter the date of training"),
                       &TrainingFormCon::checkDate, &con->formKey, "trainingDate", card);
  column->addWidget(date_);

  // In an edit this block is skipped, so trainee_ and traineeStack_ stay null and refresh() has to
  // test for that.
  if (!con->isEdit) {
    column->addWidget(new CustomTextLabel(QStringLiteral("Name"), card));
    // A trainee is handed over as a whole map entry, not just as a name, unlike the text choices
    // further down.
    traineeStack_ = mslUserChooser(
        {.users = [controller](QString filter) { return traineesMatching(controller, filter); },
         .onChosen = [con](const QVariantMap& entry) { con->chooseTrainee(entry); },
         .validator = &TrainingFormCon::checkTrainee,
         .reloaded = [con] { return con->usersReloaded; },
         .reload = [controller] { detach(controller->updateUserList()); },
         .hint = QStringLiteral("Choose the name from list"),
         .form = &con->formKey},
        card, &trainee_);
    trainee_->setObjectName(QStringLiteral("trainee"));
    column->addWidget(traineeStack_);
  }

  column->addWidget(new CustomTextLabel(QStringLiteral("List the product"), card));
  column->addWidget(productChooser(card));
  addKindChooser(column);
  addTeamChooser(column);

  column->addWidget(new CustomTextLabel(QStringLiteral("Evaluation of role play"), card));
  // The evaluation's check depends on the chosen kinds. Their text is read when the check runs, so
  // kinds changed after the evaluation was typed still count.
  TextEditingController* kinds = &con->kinds;
  evaluation_ = new CustomTextFormField({.controller = &con->evaluation,
                                         .hintText = QStringLiteral("Evaluate from 10 point"),
                                         .maxLines = 1,
                                         .validator =
                                             [kinds](const QString& value) {
                                               return TrainingFormCon::validateEvaluation(
                                                   value, kinds->text());
                                             },
                                         .form = &con->formKey},
                                        card);
  evaluation_->lineEdit()->setObjectName(QStringLiteral("trainingEvaluation"));
  column->addWidget(evaluation_);

  send_ = new ButtonDownload(
      con->isEdit ? QStringLiteral("Update") : QStringLiteral("Send"),
      [con] { return con->enterData(); }, AppColor::peach, false, card);
  send_->button()->setObjectName(QStringLiteral("sendTraining"));
  send_->button()->setMinimumWidth(320);
  column->addWidget(send_);
  // Has to come last, because refresh() uses productStack_ and products_ without a null check. It
  // also shows the right page if a download is already under way.
  refresh();
}

QWidget* MSLTrainingFormView::productChooser(QWidget* parent) {
  TrainingFormCon* con = controller_.get();
  auto controller = controller_;
  // The validator ignores the list it is given and checks the controller's text, so it relies on
  // onChanged having stored each change first.
  productStack_ = mslProductChooser(
      {.products = [controller](QString filter) { return productsMatching(controller, filter); },
       .chosen = chosenIn(con->products.text()),
       // In the order chosen, so that an edit keeps the stored order.
       .onChanged =
           [con](const QVariantList& ticked) {
             con->chooseProducts(textsOf(inChoiceOrder(chosenIn(con->products.text()), ticked)));
           },
       .validator =
           [con](const QVariantList&) {
             return TrainingFormCon::checkProducts(con->products.text());
           },
       .reloaded = [con] { return con->itemsReloaded; },
       .reload = [controller] { detach(controller->fetchItemsAndStoreVesko()); },
       .form = &con->formKey},
      parent, &products_);
  products_->setObjectName(QStringLiteral("trainingProducts"));
  return productStack_;
}

// The kinds come from a fixed list in AppList, so this chooser needs no loading page, reload
// button or search callback.
void MSLTrainingFormView::addKindChooser(QVBoxLayout* column) {
  TrainingFormCon* con = controller_.get();
  QWidget* card = column->parentWidget();
  column->addWidget(new CustomTextLabel(QStringLiteral("Training Type"), card));
  CustomDropMenuMultiArgs args;
  args.items = variantsOf(AppList::trainingType());
  args.selectedItems = chosenIn(con->kinds.text());
  args.onChanged = [con](const QVariantList& ticked) {
    // The stored text is read before chooseKinds() replaces it, because it carries the order in
    // which the earlier kinds were chosen.
    con->chooseKinds(textsOf(inChoiceOrder(chosenIn(con->kinds.text()), ticked)));
  };
  args.validator = [con](const QVariantList&) {
    return TrainingFormCon::checkKinds(con->kinds.text());
  };
  args.title = QStringLiteral("Select the training type");
  args.common.hintText = QStringLiteral("What type of training is it?");
  args.common.form = &con->formKey;
  kinds_ = new CustomDropMenuMulti(std::move(args), card);
  kinds_->setObjectName(QStringLiteral("trainingKinds"));
  column->addWidget(kinds_);
}

// Sets no validator, so an empty team does not block sending. The names are searched through the
// controller, but there is no loading page, and refresh() leaves this chooser alone.
void MSLTrainingFormView::addTeamChooser(QVBoxLayout* column) {
  TrainingFormCon* con = controller_.get();
  QWidget* card = column->parentWidget();
  auto controller = controller_;
  column->addWidget(new CustomTextLabel(QStringLiteral("MSL Participate (Optional)"), card));
  CustomDropMenuMultiArgs args;
  args.asyncItems = [controller](QString filter) { return teamMatching(controller, filter); };
  args.selectedItems = chosenIn(con->members.text());
  args.onChanged = [con](const QVariantList& ticked) {
    con->chooseMembers(textsOf(inChoiceOrder(chosenIn(con->members.text()), ticked)));
  };
  args.title = QStringLiteral("Select the MSL Team");
  args.common.hintText = QStringLiteral("Who participated in the training?");
  args.common.form = &con->formKey;
  team_ = new CustomDropMenuMulti(std::move(args), card);
  team_->setObjectName(QStringLiteral("trainingTeam"));
  column->addWidget(team_);
}

void MSLTrainingFormView::refresh() {
  TrainingFormCon* con = controller_.get();
  if (traineeStack_) {
    // Page 1 is the waiting text and page 0 the chooser; the product stack below uses the same
    // numbering.
    showMslPage(traineeStack_, con->usersLoading ? 1 : 0);
  }
  showMslPage(productStack_, con->itemsLoading ? 1 : 0);
  restyleLoadingTexts(this);
  const QVariantList chosen = chosenIn(con->products.text());
  // Writes the selection only when it differs, so a refresh that changes nothing leaves the widget
  // untouched. The comparison includes order: "A, B" against a widget holding B, A counts as
  // different, and the controller's order wins. Kinds and team are not synchronised here, so a
  // change made to them only in the controller would not show.
  if (products_->selectedItems() != chosen) {
    products_->setSelectedItems(chosen);
  }
}
