/*
 * Shows the regions of one zone as a list under a search field, with the zone's name as the title.
 * The controller holds the titles on show; refresh() hands them to the list together with the
 * request's status.
 */
#include "view/survey/surveyregion.h"

#include <QVBoxLayout>

#include "control/survey/surveyregioncon.h"
#include "control/text_of.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/my_app_bar.h"
#include "state/services.h"
#include "view/report/survey_list.h"
#include "view/survey/add_doctor_button.h"
#include "view/survey/region_search_field.h"

SurveyRegionView::SurveyRegionView(QWidget* parent) : Screen(parent) {
  controller_ = Services::instance().put(std::make_shared<SurveyRegionCon>());
  follow(controller_);
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(new MyAppBar(textOf(controller_->zone), true, std::nullopt, nullptr, 70, this));
  search_ = regionSearchField(*controller_, this);
  layout->addWidget(search_);
  body_ = new StatusSurveyList(this);
  body_->setObjectName(QStringLiteral("regionList"));
  layout->addWidget(body_, 1);
  addDoctorButton(this);
  refresh();
}

void SurveyRegionView::refresh() {
  auto controller = controller_;
  // The callback holds its own share of the controller, so a tap can still reach it. The index
  // counts within shownTitles, not within an unfiltered list.
  body_->setRows(controller_->statusRequest, controller_->shownTitles,
                 [controller](int index) { controller->openRegion(index); });
}
