/*
 * Lists the zones as cards, each opening its zone through the controller. The titles are worked
 * out from the controller's rows at each refresh and passed on with the request's status.
 */
#include "view/survey/surveyzone.h"

#include <QVBoxLayout>

#include "control/survey/surveycon.h"
#include "model/design/my_app_bar.h"
#include "state/services.h"
#include "view/report/survey_list.h"
#include "view/survey/add_doctor_button.h"

SurveyDataView::SurveyDataView(QWidget* parent) : Screen(parent) {
  controller_ = Services::instance().put(std::make_shared<SurveyView>());
  follow(controller_);
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(
      new MyAppBar(QStringLiteral("Survey By Zone"), false, std::nullopt, nullptr, 70, this));
  body_ = new StatusSurveyList(this);
  body_->setObjectName(QStringLiteral("zoneList"));
  layout->addWidget(body_, 1);
  addDoctorButton(this);
  refresh();
}

void SurveyDataView::refresh() {
  QStringList titles;
  // Each row gives exactly one title, in order, so a card's index is also its row's place in
  // `data`. Skipping a row here would make openZone() receive the wrong index.
  for (const QJsonObject& row : controller_->data) {
    titles << SurveyView::zoneTitle(row);
  }
  auto controller = controller_;
  body_->setRows(controller_->statusRequest, titles,
                 [controller](int index) { controller->openZone(index); });
}
