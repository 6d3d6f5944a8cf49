#include "view/survey/surveyregionadmin.h"

#include <QHash>
#include <QPointer>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>
#include <memory>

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
  flowHolder_ = new QWidget;
  flow_ = new FlowLayout(flowHolder_, kTileSpacing, kTileSpacing);
  flow_->setContentsMargins(10, 10, 10, 90);
  scroll_->setWidget(flowHolder_);
  scroll_->viewport()->setAutoFillBackground(false);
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
  if (titles == shownTitles_) {
    return;
  }
  shownTitles_ = titles;
  // Tiles are kept, hidden, when their region is filtered out and shown again
  // when it comes back: a keystroke moves tiles instead of building them, and
  // a tile whose tap led here is never deleted under it.
  while (flow_->count() > 0) {
    delete flow_->takeAt(flow_->count() - 1);
  }
  QHash<QString, int> used;
  QList<surveyregionadmin::CategoryTile*> next;
  next.reserve(titles.size());
  for (const QString& title : titles) {
    QList<surveyregionadmin::CategoryTile*>& same = tiles_[title];
    int& taken = used[title];
    if (taken == same.size()) {
      same.append(makeTile(title));
    }
    next << same[taken++];
    flow_->addWidget(next.last());
  }
  const QSet<surveyregionadmin::CategoryTile*> kept(next.cbegin(), next.cend());
  for (surveyregionadmin::CategoryTile* tile : shownTiles_) {
    if (!kept.contains(tile)) {
      tile->hide();
    }
  }
  for (surveyregionadmin::CategoryTile* tile : next) {
    tile->show();
  }
  shownTiles_ = std::move(next);
}

surveyregionadmin::CategoryTile* SurveyRegionAdminView::makeTile(const QString& title) {
  auto self = std::make_shared<QPointer<surveyregionadmin::CategoryTile>>();
  auto controller = controller_;
  auto* tile = new surveyregionadmin::CategoryTile(
      AppIcons::locationDot(), title,
      [this, controller, self] {
        const qsizetype at = shownTiles_.indexOf(self->data());
        if (at >= 0) {
          controller->openRegion(static_cast<int>(at));
        }
      },
      flowHolder_);
  *self = tile;
  return tile;
}

QStringList SurveyRegionAdminView::tileTitles() const {
  return shownTitles_;
}
