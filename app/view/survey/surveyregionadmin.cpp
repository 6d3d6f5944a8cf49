#include "view/survey/surveyregionadmin.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "control/survey/surveyregionadmincon.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/my_app_bar.h"
#include "model/function/handling_widget.h"
#include "model/theme/app_icons.h"
#include "state/services.h"
#include "view/survey/add_doctor_button.h"
#include "view/survey/region_search_field.h"
#include "view/survey/surveyregionadmin_tile.h"
#include "widgets/flow_layout.h"

namespace {

constexpr int kTileSpacing = 5;

}  // namespace

SurveyRegionAdminView::SurveyRegionAdminView(QWidget* parent) : Screen(parent) {
  controller_ = Services::instance().put(std::make_shared<SurveyRegionAdminCon>());
  follow(controller_);
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(
      new MyAppBar(QStringLiteral("Survey By Region"), false, std::nullopt, nullptr, 70, this));
  search_ = regionSearchField(*controller_, this);
  layout->addWidget(search_);
  scroll_ = new QScrollArea;
  scroll_->setObjectName(QStringLiteral("regionTiles"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  body_ = new HandlingWidget(controller_->statusRequest, scroll_, this);
  layout->addWidget(body_, 1);
  addDoctorButton(this);
  refresh();
}

void SurveyRegionAdminView::refresh() {
  body_->setStatusRequest(controller_->statusRequest);
  QStringList titles;
  for (const QJsonObject& row : controller_->shownData) {
    titles << RegionListCon::regionTitle(row);
  }
  if (tiles_ && titles == shownTitles_) {
    return;
  }
  shownTitles_ = titles;
  // The old tiles may be running the tap that led here: let them go later.
  if (QWidget* old = scroll_->takeWidget()) {
    old->hide();
    old->deleteLater();
  }
  tiles_ = new QWidget;
  auto* flow = new FlowLayout(tiles_, kTileSpacing, kTileSpacing);
  flow->setContentsMargins(10, 10, 10, 90);
  auto controller = controller_;
  for (int i = 0; i < titles.size(); ++i) {
    flow->addWidget(new surveyregionadmin::CategoryTile(
        AppIcons::locationDot(), titles[i], [controller, i] { controller->openRegion(i); },
        tiles_));
  }
  scroll_->setWidget(tiles_);
  scroll_->viewport()->setAutoFillBackground(false);
}

QStringList SurveyRegionAdminView::tileTitles() const {
  return shownTitles_;
}
