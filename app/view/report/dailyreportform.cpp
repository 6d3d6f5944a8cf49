/*
 * Builds the form for adding or updating a daily report and keeps it in step with its controller.
 * The constructor lays out the fields once; their callbacks write the user's choices to
 * DailyReporFormtCon, and refresh() carries the controller's state back into the widgets. The
 * fields checked on submission share the controller's formKey. The doctor and item fields are
 * stacks that swap their input for a loading page, and the leader part is created and deleted as
 * the controller asks.
 */
#include "view/report/dailyreportform.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "control/report/dailyreport_form_con.h"
#include "model/design/action_buttons.h"
#include "model/design/button_download.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/list_reload.h"
#include "model/design/list_rows.h"
#include "model/design/my_app_bar.h"
#include "model/design/waiting_indicator.h"
#include "model/list/applist.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "state/async.h"
#include "state/navigator.h"
#include "state/services.h"
#include "view/report/doctor_look_up.h"
#include "view/report/leader_block.h"
#include "view/report/no_item_found.h"
#include "view/report/report_icons.h"
#include "view/report/response_blocks.h"
#include "widgets/kept_palette.h"

namespace {

constexpr int kReportColumnWidth = 700;

// The ticked entries in the order they were ticked.
QStringList inChoiceOrder(const QStringList& before, const QVariantList& ticked) {
  // The leading :: picks the global function, which works on variant lists; this wrapper converts
  // the texts on the way in and out.
  return textsOf(::inChoiceOrder(variantsOf(before), ticked));
}

// Both parameters are taken by value, so the coroutine keeps its own text and a share in the
// controller while it is suspended. References could dangle if the screen closed during the load.
QCoro::Task<QVariantList> itemNamesOf(std::shared_ptr<DailyReporFormtCon> controller,
                                      QString text) {
  co_return variantsOf(co_await controller->loadDataFromVesko(text));
}

}  // namespace

DailyReportForm::DailyReportForm(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("DailyReportForm"));
  // A controller already registered is used again with its state; the route's arguments are read
  // only when a new one has to be made.
  controller_ = Services::instance().find<DailyReporFormtCon>();
  if (!controller_) {
    controller_ = Services::instance().put(
        std::make_shared<DailyReporFormtCon>(Navigator::arguments().toMap()));
  }
  follow(controller_);
  // The field callbacks capture this bare pointer, so they rely on the controller staying alive
  // for as long as they can run.
  DailyReporFormtCon* con = controller_.get();
  // Read once for the layout: the title, the doctor field, the details button and the submit text
  // are all fixed by it while the screen lives.
  const bool edit = con->editMode;

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  outer->addWidget(
      new MyAppBar(edit ? QStringLiteral("Update Report") : QStringLiteral("Add Report"), edit,
                   std::nullopt, nullptr, 70, this));

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("reportScroll"));
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  auto* page = new QWidget;
  auto* centre = new QHBoxLayout(page);
  auto* form = new QWidget(page);
  form->setMaximumWidth(kReportColumnWidth);
  // The form has the only stretch factor, so it takes the width first, up to 700 px. Beyond that
  // the two stretches share the rest: a page 1000 px wide leaves about 150 px on each side.
  centre->addStretch();
  centre->addWidget(form, 1);
  centre->addStretch();
  column_ = new QVBoxLayout(form);
  column_->setContentsMargins(0, 10, 0, 30);
  column_->setSpacing(0);

  // The comparison is exact, case included. For any other company the form simply starts with the
  // doctor's name.
  if (con->userCompany == QLatin1String("talvor")) {
    column_->addWidget(visitTypeBlock());
  }
  column_->addWidget(new CustomTextLabel(QStringLiteral("Dr Name"), form));
  column_->addWidget(doctorField());
  if (!edit) {
    details_ = new CustomActionButton(
        QStringLiteral("Show Dr's Details"), [con] { con->showDoctorDetails(); }, AppColor::peach,
        form);
    details_->setObjectName(QStringLiteral("showDoctorDetails"));
    // Its room is kept while no doctor is chosen: appearing, it pushed every
    // later field 35 px down under the pointer aimed at it.
    QSizePolicy room = details_->sizePolicy();
    room.setRetainSizeWhenHidden(true);
    details_->setSizePolicy(room);
    column_->addWidget(details_, 0, Qt::AlignHCenter);
  }

  column_->addWidget(new CustomTextLabel(QStringLiteral("Field Date"), form));
  // The date cannot be typed: the field is read-only, and a tap starts the controller's date
  // picker. The validator ignores the text it is given and asks the controller, as the other
  // validators of this form do, so the check judges the controller's state and not the widget's.
  fieldDate_ =
      new CustomTextFormField({.controller = &con->fieldDate,
                               .hintText = QStringLiteral("Enter the date of field"),
                               .prefixIcon = AppIcons::calendar(),
                               .keyboardType = KeyboardType::none,
                               .maxLines = 1,
                               .readOnly = true,
                               .showCursor = false,
                               .validator = [con](const QString&) { return con->checkFieldDate(); },
                               .onTap = [con] { detach(con->pickFieldDate()); },
                               .form = &con->formKey},
                              form);
  fieldDate_->lineEdit()->setObjectName(QStringLiteral("fieldDate"));
  fieldDate_->lineEdit()->setCursor(Qt::PointingHandCursor);
  column_->addWidget(fieldDate_);

  column_->addWidget(new CustomTextLabel(QStringLiteral("Item/s"), form));
  column_->addWidget(itemChoice());
  responses_ = new ResponseBlocks(controller_, form);
  column_->addWidget(responses_);

  column_->addWidget(new CustomTextLabel(QStringLiteral("Need a future visit with"), form));
  CustomDropMenuArgs needArgs;
  needArgs.items = variantsOf(AppList::needsList());
  // An empty need becomes an invalid QVariant, meaning no selection, and not an entry with an
  // empty text. refresh() uses the same rule, so the two compare equal.
  needArgs.selectedItem = con->need.isEmpty() ? QVariant() : QVariant(con->need);
  needArgs.onChanged = [con](const QVariant& item) { con->updateNeeds(item.toString()); };
  needArgs.validator = [con](const QVariant&) { return con->checkNeed(); };
  needArgs.common.hintText = QStringLiteral("Who need in the next visit");
  needArgs.common.form = &con->formKey;
  needMenu_ = new CustomDropMenu(std::move(needArgs), form);
  needMenu_->setObjectName(QStringLiteral("need"));
  column_->addWidget(needMenu_);
  // The leader part is inserted here while it is shown.

  column_->addWidget(new CustomTextLabel(QStringLiteral("Visited with"), form));
  CustomDropMenuMultiArgs companionArgs;
  companionArgs.items = variantsOf(AppList::vistedList());
  companionArgs.selectedItems = variantsOf(DailyReporFormtCon::entriesOf(con->companions));
  companionArgs.onChanged = [con](const QVariantList& ticked) {
    // The former companions are read from the controller at the moment of the change, so the order
    // built up by earlier choices carries over to the new list.
    con->chooseCompanions(inChoiceOrder(DailyReporFormtCon::entriesOf(con->companions), ticked));
  };
  companionArgs.validator = [con](const QVariantList&) { return con->checkCompanions(); };
  companionArgs.title = QStringLiteral("Who visit with you");
  companionArgs.common.hintText = QStringLiteral("Visited with");
  companionArgs.common.form = &con->formKey;
  companions_ = new CustomDropMenuMulti(std::move(companionArgs), form);
  companions_->setObjectName(QStringLiteral("companions"));
  column_->addWidget(companions_);

  column_->addWidget(new CustomTextLabel(QStringLiteral("Note !"), form));
  auto* rule = new QLabel(
      QStringLiteral(
          "*This is required if the response is negative or requires further follow-up."),
      form);
  rule->setObjectName(QStringLiteral("noteRule"));
  rule->setWordWrap(true);
  rule->setContentsMargins(20, 0, 20, 0);
  rule->setFont(fontStyle15().font);
  setKeptColors(rule, {{QPalette::WindowText, Qt::red}});
  column_->addWidget(rule);
  note_ = new CustomTextFormField({.controller = &con->note,
                                   .hintText = QStringLiteral("Write a note about the Dr call."),
                                   .keyboardType = KeyboardType::multiline,
                                   .validator = [con](const QString&) { return con->checkNote(); },
                                   .form = &con->formKey},
                                  form);
  note_->editor()->setObjectName(QStringLiteral("note"));
  column_->addWidget(note_);

  submit_ = new ButtonDownload(
      edit ? QStringLiteral("Update") : QStringLiteral("Add"),
      [con] { return con->submitReport(); }, AppColor::peach, false, form);
  submit_->button()->setObjectName(QStringLiteral("submitReport"));
  // Half the column, 350 px.
  submit_->button()->setMinimumWidth(kReportColumnWidth / 2);
  column_->addWidget(submit_);
  column_->addStretch(1);

  // The scroll area takes ownership of the page and with it of the whole form.
  scroll_->setWidget(page);
  outer->addWidget(scroll_, 1);

  // The observable fields redraw their elements as soon as they change.
  con->chosenDoctor.listen(this, [this](const QString&) { refresh(); });
  // Registered only now because refresh() uses the item menu, the response blocks and the two
  // lower menus without null checks, so these must exist before a change can arrive. The listeners
  // are tied to this screen.
  con->doctorsLoading.listen(this, [this](const bool&) { refresh(); });
  con->itemList.listen(this, [this](const QStringList&) { refresh(); });
  con->responseList.listen(this, [this](const QStringList&) { refresh(); });
  refresh();
}

// Null while the leader part is not shown, so callers must test the result.
LeaderBlock* DailyReportForm::leaderBlock() const {
  return leader_.data();
}

// The menu takes its selection from the controller once, here; refresh() does not update it. It
// has no validator and is not joined to formKey.
QWidget* DailyReportForm::visitTypeBlock() {
  DailyReporFormtCon* con = controller_.get();
  auto* block = new QWidget;
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new CustomTextLabel(QStringLiteral("Visited Type"), block));
  CustomDropMenuArgs args;
  args.items = {QStringLiteral("Face to Face"), QStringLiteral("Talvor Letter")};
  args.selectedItem = con->visitType.isEmpty() ? QVariant() : QVariant(con->visitType);
  args.onChanged = [con](const QVariant& item) { con->chooseVisitType(item.toString()); };
  args.common.hintText = QStringLiteral("Enter the type of visit");
  auto* menu = new CustomDropMenu(std::move(args), block);
  menu->setObjectName(QStringLiteral("visitType"));
  column->addWidget(menu);
  return block;
}

// In edit mode the doctor is fixed, so a disabled field shows the name and doctorStack_ and
// lookUp_ stay null. Otherwise page 0 of the stack is the look-up and page 1 the loading text;
// refresh() relies on that order.
QWidget* DailyReportForm::doctorField() {
  DailyReporFormtCon* con = controller_.get();
  if (con->editMode) {
    // Parented to the screen, since the field only gets a pointer to it.
    auto* name = new TextEditingController(con->doctorName, this);
    auto* field = new CustomTextFormField(
        {.controller = name, .maxLines = 1, .enabled = false, .textDirection = Qt::RightToLeft});
    field->lineEdit()->setObjectName(QStringLiteral("doctorName"));
    return field;
  }
  doctorStack_ = new QStackedWidget;
  lookUp_ = new DoctorLookUp(controller_, doctorStack_);
  doctorStack_->addWidget(lookUp_);
  doctorStack_->addWidget(loadingBlock(QStringLiteral("Doctors' list loading..."), doctorStack_));
  return doctorStack_;
}

// Page 0 is the menu and page 1 the loading text, the order refresh() counts on when it picks a
// page from itemsLoading.
QWidget* DailyReportForm::itemChoice() {
  DailyReporFormtCon* con = controller_.get();
  itemStack_ = new QStackedWidget;
  // Created without a parent and handed to the menu as its prefix button. refresh() finds it again
  // below the menu by this object name, so the name must stay the same in both places.
  auto* reload = reloadButton("reloadItems", nullptr);
  connect(reload, &QToolButton::clicked, con, [con] { detach(con->fetchItemsAndStoreVesko()); });
  CustomDropMenuMultiArgs args;
  // The item load is asynchronous and may still be running when the screen goes, so this callback
  // shares ownership instead of using the bare pointer.
  std::shared_ptr<DailyReporFormtCon> owner = controller_;
  args.asyncItems = [owner](QString text) { return itemNamesOf(owner, text); };
  args.selectedItems = variantsOf(con->itemList());
  args.onChanged = [con](const QVariantList& ticked) {
    // itemList still holds the choice before this change, which supplies the order of the items
    // already ticked.
    con->chooseItems(inChoiceOrder(con->itemList(), ticked));
  };
  args.validator = [con](const QVariantList&) { return con->checkItems(); };
  args.showSearchBox = true;
  args.emptyBuilder = [this] { return noItemFound(); };
  args.common.hintText = QStringLiteral("Choose the item from list");
  args.common.prefixIconButton = reload;
  args.common.form = &con->formKey;
  itemMenu_ = new CustomDropMenuMulti(std::move(args), itemStack_);
  itemMenu_->setObjectName(QStringLiteral("items"));
  itemStack_->addWidget(itemMenu_);
  itemStack_->addWidget(loadingBlock(QStringLiteral("Loading items..."), itemStack_));
  return itemStack_;
}

QWidget* DailyReportForm::noItemFound() {
  DailyReporFormtCon* con = controller_.get();
  // After a reload the list is as fresh as it gets, so only the text is shown and the reload is
  // not offered again.
  if (con->itemsReloaded) {
    return noItemText();
  }
  // Copied when the empty view is built, so itemMenu_ must be set by then; it is assigned in
  // itemChoice().
  CustomDropMenuMulti* menu = itemMenu_;
  return noItemWithReload([con, menu] {
    // The menu is closed before the fetch starts, so its open list does not stay up while the
    // items are being replaced.
    menu->closeMenu();
    detach(con->fetchItemsAndStoreVesko());
  });
}

// Brings the leader part in line with leaderBlockShown() and can be called repeatedly: it creates
// the block only if missing and deletes it only if present.
void DailyReportForm::syncLeaderBlock() {
  const bool shown = controller_->leaderBlockShown();
  if (shown && !leader_) {
    leader_ = new LeaderBlock(controller_, needMenu_->parentWidget());
    // The position is looked up and not fixed, because the rows above vary: the visit type and the
    // details button are not in every form.
    column_->insertWidget(column_->indexOf(needMenu_) + 1, leader_);
  } else if (!shown && leader_) {
    // Deleting the widget also takes it out of the layout. leader_ is a guarded pointer that turns
    // null by itself, so the test below then skips the refresh.
    delete leader_.data();
  }
  if (leader_) {
    leader_->refresh();
  }
}

// Writes the controller's present state into the widgets. It may run at any time after
// construction and as often as wanted, since it sets values and adds nothing twice.
void DailyReportForm::refresh() {
  DailyReporFormtCon* con = controller_.get();
  // Also after a switch of the theme.
  for (QLabel* label : findChildren<QLabel*>(QStringLiteral("loadingText"))) {
    // The labels are found by object name because no member keeps them. Their style is applied
    // anew each time, as its colour depends on the theme.
    fontStyle15Bold().applyTo(label);
  }
  const bool chosen = !con->chosenDoctor().isEmpty();
  // Null in edit mode. lookUp_ is created together with the stack, so this one test covers both.
  if (doctorStack_) {
    doctorStack_->setCurrentIndex(con->doctorsLoading() ? 1 : 0);
    lookUp_->refresh();
  }
  // Exists only when adding a report.
  if (details_) {
    details_->setVisible(chosen);
  }
  itemStack_->setCurrentIndex(con->itemsLoading ? 1 : 0);
  if (auto* reload = itemMenu_->findChild<QToolButton*>(QStringLiteral("reloadItems"))) {
    // Chosen at each refresh, because the drawn icon cannot follow the theme by itself.
    const QColor icon = Appearance::instance().isDark() ? AppColor::peach : QColor(Qt::black);
    reload->setIcon(glyphIcon(ReportIcons::reload(), icon, 20));
  }
  const QVariantList items = variantsOf(con->itemList());
  // Set only if it differs, so a choice that came from the menu itself is not written back to it.
  // The two menus below are handled the same way.
  if (itemMenu_->selectedItems() != items) {
    itemMenu_->setSelectedItems(items);
  }
  responses_->sync();
  const QVariant need = con->need.isEmpty() ? QVariant() : QVariant(con->need);
  if (needMenu_->selectedItem() != need) {
    needMenu_->setSelectedItem(need);
  }
  // Runs after needMenu_ is updated and inserts the leader part right below it.
  syncLeaderBlock();
  const QVariantList companions = variantsOf(DailyReporFormtCon::entriesOf(con->companions));
  if (companions_->selectedItems() != companions) {
    companions_->setSelectedItems(companions);
  }
}
