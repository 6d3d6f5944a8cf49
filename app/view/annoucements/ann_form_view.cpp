/*
 * Builds the announcement form on top of a controller that holds the texts, the form key and the
 * chosen audience. The fields pass changes to it through callbacks, and refresh() brings its state
 * back into the save button, the two menus and the part below them. buildWhom() swaps that part by
 * audience code: a list of entries for 2 and 3, a user list for 4, nothing otherwise. Reloading
 * the users replaces the part, so its buttons only queue the reload.
 */
#include "view/annoucements/ann_form_view.h"

#include <QCoreApplication>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "control/annucement/ann_form_con.h"
#include "model/design/action_buttons.h"
#include "model/design/button_download.h"
#include "model/design/card_frame.h"
#include "model/design/card_page.h"
#include "model/design/choice_row.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/list_rows.h"
#include "model/design/my_app_bar.h"
#include "model/design/waiting_indicator.h"
#include "model/function/date_pick.h"
#include "model/list/applist.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/async.h"
#include "state/services.h"
#include "widgets/plain_text.h"

namespace {

// No value means the field is accepted; otherwise the result is the message to show.
std::optional<QString> annCheck(bool valid, const char* message) {
  return valid ? std::nullopt : std::optional<QString>(QLatin1String(message));
}

// Expects a map with "name" and "zone"; a missing key gives an empty text.
QWidget* annUserRow(const QVariant& item, bool selected) {
  const QVariantMap user = item.toMap();
  return choiceRow(user.value(QStringLiteral("name")).toString(),
                   user.value(QStringLiteral("zone")).toString(), QString(), selected);
}

QLabel* annBoldText(const QString& text, QWidget* parent) {
  auto* label = new PlainLabel(text, parent);
  label->setAlignment(Qt::AlignCenter);
  fontStyle15Bold().applyTo(label);
  return label;
}

// The reload rebuilds the user choice, which holds the button that asked for
// it: it starts once that button's click is over.
void reloadAnnUsersLater(std::shared_ptr<AnnFormCon> owner) {
  // Queued on the application object and not on the view, so the call still runs if the view goes
  // first. The captured shared pointer keeps the controller alive until then.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [owner] { detach(owner->updateUserList()); },
      Qt::QueuedConnection);
}

}  // namespace

AnnFormView::AnnFormView(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("AnnFormView"));
  controller_ = Services::instance().put(std::make_shared<AnnFormCon>());
  follow(controller_);
  AnnFormCon* con = controller_.get();
  // Two ways to reach the controller: the plain pointer serves callbacks of fields, which the
  // destructor deletes while controller_ is still held, and the shared one serves work that may go
  // on after the view is gone.
  std::shared_ptr<AnnFormCon> owner = controller_;
  // Points into the controller, so fields registered with it must not outlive the controller.
  FormKey* key = &con->formKey;

  QVBoxLayout* layout = appBarColumn(this, QStringLiteral("New Announcement"), true);
  auto* scroll = new CardPage(this);
  scroll->setObjectName(QStringLiteral("annFormScroll"));
  form_ = scroll->card();
  QVBoxLayout* fields = scroll->column();

  fields->addWidget(new CustomTextLabel(QStringLiteral("Title"), form_));
  CustomDropMenuArgs titleArgs;
  titleArgs.items = variantsOf(AppList::annoucementType());
  // A QVariant holding an empty string still counts as valid. Passing one on would let the
  // validator below accept a form without a title, so the selection is left unset.
  if (!con->title->text().isEmpty()) {
    titleArgs.selectedItem = con->title->text();
  }
  titleArgs.onChanged = [con](const QVariant& item) { con->chooseTitle(item.toString()); };
  titleArgs.validator = [](const QVariant& item) {
    return annCheck(item.isValid(), "Please select a title");
  };
  titleArgs.showSearchBox = true;
  titleArgs.common.form = key;
  title_ = new CustomDropMenu(std::move(titleArgs), form_);
  title_->setObjectName(QStringLiteral("annTitle"));
  fields->addWidget(title_);

  fields->addWidget(new CustomTextLabel(QStringLiteral("Description"), form_));
  description_ =
      new CustomTextFormField({.controller = con->description.get(),
                               .keyboardType = KeyboardType::multiline,
                               .maxLines = 4,
                               .validator =
                                   [](const QString& text) {
                                     return annCheck(!text.isEmpty(), "Please enter a description");
                                   },
                               .form = key,
                               .minLines = 3},
                              form_);
  description_->editor()->setObjectName(QStringLiteral("annDescription"));
  fields->addWidget(description_);

  fields->addWidget(new CustomTextLabel(QStringLiteral("Deadline"), form_));
  // Read-only and without a keyboard: a tap opens the date picker on the controller's text, so a
  // date is picked and not typed.
  deadline_ =
      new CustomTextFormField({.controller = con->deadline.get(),
                               .prefixIcon = AppIcons::calendar(),
                               .keyboardType = KeyboardType::none,
                               .maxLines = 1,
                               .readOnly = true,
                               .validator =
                                   [](const QString& text) {
                                     return annCheck(!text.isEmpty(), "Please select a deadline");
                                   },
                               .onTap = [owner] { detach(datePickSynf(owner->deadline.get())); },
                               .form = key},
                              form_);
  deadline_->editor()->setObjectName(QStringLiteral("annDeadline"));
  fields->addWidget(deadline_);

  fields->addWidget(new CustomTextLabel(QStringLiteral("For Whom"), form_));
  CustomDropMenuArgs whomArgs;
  // The menu offers the keys of this table, and the chosen key is what chooseWhom() receives.
  whomArgs.items = variantsOf(AppList::annoucementForWhom().keys());
  if (!con->select->text().isEmpty()) {
    whomArgs.selectedItem = con->select->text();
  }
  whomArgs.onChanged = [con](const QVariant& item) { con->chooseWhom(item.toString()); };
  whomArgs.validator = [](const QVariant& item) {
    return annCheck(item.isValid(), "Please select a recipient");
  };
  whomArgs.common.form = key;
  whom_ = new CustomDropMenu(std::move(whomArgs), form_);
  whom_->setObjectName(QStringLiteral("annWhom"));
  fields->addWidget(whom_);

  // Holds the place between the recipient menu and the save button. buildWhom() fills it, and it
  // stays empty for audiences that need no further choice.
  whomColumn_ = new QVBoxLayout;
  whomColumn_->setContentsMargins(0, 0, 0, 0);
  fields->addLayout(whomColumn_);

  save_ = new ButtonDownload(
      con->isEdit ? QStringLiteral("Update") : QStringLiteral("Add"),
      [owner] { return owner->addAnnoucement(); }, AppColor::peach, false, form_);
  save_->button()->setObjectName(QStringLiteral("annSave"));
  save_->button()->setMinimumWidth(280);
  fields->addSpacing(12);
  fields->addWidget(save_);

  layout->addWidget(scroll, 1);
  // Runs last because it uses the menus, the save button and whomColumn_. It also builds the
  // audience part for a form that opens with a recipient already set.
  refresh();
}

// Members are destroyed after this body, and the base class deletes child widgets later still.
// Left to that, the fields would outlast this view's hold on the controller they point into.
AnnFormView::~AnnFormView() {
  // The fields leave the controller's form before the controller may go.
  delete form_;
}

void AnnFormView::refresh() {
  AnnFormCon* con = controller_.get();
  save_->setText(con->isEdit ? QStringLiteral("Update") : QStringLiteral("Add"));
  // A menu is set only when the controller holds a different, non-empty text; an empty one never
  // clears it.
  if (whom_->selectedItem().toString() != con->select->text() && !con->select->text().isEmpty()) {
    whom_->setSelectedItem(con->select->text());
  }
  if (title_->selectedItem().toString() != con->title->text() && !con->title->text().isEmpty()) {
    title_->setSelectedItem(con->title->text());
  }
  buildWhom();
}

// Compares a key of the wanted part with the key of the part built last. For the entry lists the
// key is the code alone, so going from 2 to 3 rebuilds. For users it also holds two flags, so the
// end of loading changes the key and the menu replaces the indicator.
void AnnFormView::buildWhom() {
  AnnFormCon* con = controller_.get();
  const QString code = con->audienceCode;
  const bool users = code == QLatin1String("4");
  const QString wanted =
      code + (users ? QStringLiteral("/%1/%2").arg(con->usersLoading).arg(con->usersDownloadedAgain)
                    : QString());
  // Without this, each refresh would delete the menu the user may be working in, along with its
  // open list.
  if (wanted == builtFor_) {
    return;
  }
  builtFor_ = wanted;
  delete whomPart_.data();
  // The menu was a child of the part just deleted, so the pointer is cleared before a new part may
  // set it.
  audience_ = nullptr;
  if (code == QLatin1String("2") || code == QLatin1String("3")) {
    whomPart_ = entriesChoice();
  } else if (users) {
    whomPart_ = usersChoice();
  } else {
    return;
  }
  whomColumn_->addWidget(whomPart_);
}

// Used for codes 2 and 3; the code picks the items, so both share this one builder.
QWidget* AnnFormView::entriesChoice() {
  AnnFormCon* con = controller_.get();
  auto* part = new QWidget(form_);
  auto* column = new QVBoxLayout(part);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  CustomDropMenuMultiArgs args;
  args.items = variantsOf(AnnFormCon::getTheValue(con->audienceCode));
  args.selectedItems = variantsOf(con->chosenEntries());
  args.onChanged = [con](const QVariantList& chosen) {
    // The earlier choice is read from the controller at the time of the change, not when the menu
    // was built, and before chooseEntries() stores the new one.
    con->chooseEntries(textsOf(inChoiceOrder(variantsOf(con->chosenEntries()), chosen)));
  };
  args.validator = [](const QVariantList& chosen) {
    return annCheck(!chosen.isEmpty(), "Please select the Med. Rep.");
  };
  args.showSearchBox = true;
  args.title = QStringLiteral("For Whom");
  args.common.labelText = QStringLiteral("For Whom");
  // Joins the same form as the fixed fields, so this choice is checked together with them.
  args.common.form = &con->formKey;
  audience_ = new CustomDropMenuMulti(std::move(args), part);
  audience_->setObjectName(QStringLiteral("annAudience"));
  column->addWidget(audience_);
  return part;
}

QWidget* AnnFormView::usersChoice() {
  AnnFormCon* con = controller_.get();
  std::shared_ptr<AnnFormCon> owner = controller_;
  auto* part = new QWidget(form_);
  auto* column = new QVBoxLayout(part);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // While the list loads, the part is only the indicator and its text, and audience_ stays null.
  // The flag is in the key of buildWhom(), so the refresh after loading builds the menu.
  if (con->usersLoading) {
    column->addWidget(new WaitingIndicator(25, Qt::AlignCenter, part));
    QLabel* wait = annBoldText(QStringLiteral("Please wait while loading user list"), part);
    wait->setObjectName(QStringLiteral("usersLoading"));
    column->addWidget(wait);
    return part;
  }
  // Made without a parent, as it is handed to the menu further down as its prefix button.
  auto* reload = new QToolButton;
  reload->setObjectName(QStringLiteral("reloadUsers"));
  reload->setAutoRaise(true);
  reload->setCursor(Qt::PointingHandCursor);
  reload->setFocusPolicy(Qt::NoFocus);
  reload->setIconSize(QSize(20, 20));
  reload->setIcon(glyphIcon(AppIcons::solid(0xF021, QStringLiteral("\u21BB")),
                            AppTheme::current().onSurface, 20));
  reload->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
  // The context is the part, so the connection ends when the part is replaced.
  connect(reload, &QToolButton::clicked, part, [owner] { reloadAnnUsersLater(owner); });
  CustomDropMenuMultiArgs args;
  // The users are asked for by search text, unlike the fixed list in entriesChoice().
  args.asyncItems = [owner](QString query) { return owner->getUserData(query); };
  args.selectedItems = con->chosenUsers();
  // The items are maps, so the menu has to be told which text stands for one; annUserRow() draws
  // the full row with the zone.
  args.itemAsString = [](const QVariant& item) {
    return item.toMap().value(QStringLiteral("name")).toString();
  };
  args.itemBuilder = &annUserRow;
  args.onChanged = [con](const QVariantList& chosen) {
    con->chooseUsers(inChoiceOrder(con->pickedUsers, chosen));
  };
  // The controller decides here, where the other fields use a plain test for a missing value.
  args.validator = [con](const QVariantList& chosen) { return con->checkUsers(chosen); };
  args.showSearchBox = true;
  // Capturing this is sound because the menu lies under form_, which the destructor deletes while
  // the view still exists.
  args.emptyBuilder = [this] { return noUserFound(); };
  args.common.hintText = QStringLiteral("Choose from the list.");
  args.common.prefixIconButton = reload;
  args.common.form = &con->formKey;
  audience_ = new CustomDropMenuMulti(std::move(args), part);
  audience_->setObjectName(QStringLiteral("annUsers"));
  column->addWidget(audience_);
  return part;
}

// Serves the users menu when a search finds nobody. The reload button is offered until
// usersDownloadedAgain is set; after that only the text appears, so the user is not sent round the
// same reload again.
QWidget* AnnFormView::noUserFound() {
  auto* view = new QWidget;
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(8, 12, 8, 12);
  column->setSpacing(10);
  if (controller_->usersDownloadedAgain) {
    column->addWidget(annBoldText(QStringLiteral("User Not Found"), view));
    return view;
  }
  column->addWidget(annBoldText(QStringLiteral("User not found"), view));
  std::shared_ptr<AnnFormCon> owner = controller_;
  // Guarded, because a reload started elsewhere may have replaced the part and deleted the menu
  // before this button is clicked.
  QPointer<CustomDropMenuMulti> menu = audience_;
  auto* button = new CustomActionButton(
      QStringLiteral("Reload user lsit"),
      [owner, menu] {
        if (menu) {
          // Closed before the queued reload runs and replaces the part the menu belongs to.
          menu->closeMenu();
        }
        // Runs even if the menu is gone, as it needs only the controller.
        reloadAnnUsersLater(owner);
      },
      AppColor::peach, view);
  button->setObjectName(QStringLiteral("reloadUserList"));
  column->addWidget(button, 0, Qt::AlignHCenter);
  return view;
}
