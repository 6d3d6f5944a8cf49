/*
 * Shows the authors of field reports as a list of cards inside a status widget. The constructor
 * builds the widgets once and connects a tapped card to the controller's openAuthor(); refresh()
 * then copies the controller's records and status into them.
 */
#include "view/msl/field_by_name_view.h"

#include <QVBoxLayout>

#include "control/msl/field_by_name_con.h"
#include "control/msl/msl_access.h"
#include "model/design/floating_buttons.h"
#include "model/design/floating_place.h"
#include "model/design/survey_card_list.h"
#include "model/function/handling_widget.h"
#include "state/async.h"
#include "state/services.h"
#include "view/msl/msl_form_parts.h"

FieldByNameView::FieldByNameView(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("FieldByNameView"));
  controller_ = Services::instance().put(std::make_shared<FieldByNameCon>());
  follow(controller_);
  QVBoxLayout* layout = mslScreenColumn(this, QStringLiteral("Field Report"), true);
  authors_ = new SurveyCardList;
  FieldByNameCon* con = controller_.get();
  connect(authors_, &CardList::tapped, con, &FieldByNameCon::openAuthor);
  handling_ = new HandlingWidget(controller_->status, authors_, this);
  layout->addWidget(handling_, 1);

  // Asked once, while building: without the right add_ stays null, and no refresh() creates the
  // button later.
  if (mslVisibility()) {
    auto controller = controller_;
    add_ = new CustomFloatingButton(
        {.onPressed = [controller] { detach(controller->addReport()); }}, this);
    add_->setObjectName(QStringLiteral("addFieldReport"));
    floatAtBottomRight(add_);
  }
  refresh();
}

void FieldByNameView::refresh() {
  // One title per record, in the order of records and with repeated names kept, so card and record
  // positions match.
  QStringList names;
  names.reserve(controller_->records.size());
  for (const FieldModel& record : controller_->records) {
    names << record.fieldBy;
  }
  authors_->setTitles(names);
  handling_->setStatusRequest(controller_->status);
}
