/*
 * Shows regions as tiles under a search field, with the list asking for tiles through callbacks
 * instead of receiving the titles. The view keeps its own copy of the controller's titles, which
 * the fill callback reads by row, and refresh() renews that copy only when the titles differ.
 */
#include "view/survey/surveyregionadmin.h"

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
#include "widgets/card_list.h"

namespace {

using surveyregionadmin::CategoryTile;

constexpr int kTileSpacing = 5;

CardList::Layout tileLayout() {
  CardList::Layout layout;
  layout.mode = CardList::Mode::tiles;
  layout.tileSize = QSize(CategoryTile::kWidth, CategoryTile::tileHeight());
  layout.spacing = kTileSpacing;
  // The floating button's room below the last line is the list's own.
  layout.margins = QMargins(10, 10, 10, 10);
  return layout;
}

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
  tiles_ = new CardList(
      tileLayout(),
      [](QWidget* parent) {
        // The list takes the taps.
        return new CategoryTile(AppIcons::locationDot(), QString(), nullptr, parent);
      },
      [this](QWidget* tile, int row) {
        // The cast holds because the callback above makes CategoryTile and nothing else. The row
        // must lie within shownTitles_, as at() does not accept one outside it.
        static_cast<CategoryTile*>(tile)->setTitle(shownTitles_.at(row));
      });
  tiles_->setObjectName(QStringLiteral("regionTiles"));
  auto controller = controller_;
  connect(tiles_, &CardList::tapped, this, [controller](int row) { controller->openRegion(row); });
  body_ = new HandlingWidget(controller_->statusRequest, tiles_, this);
  layout->addWidget(body_, 1);
  addDoctorButton(this);
  refresh();
}

void SurveyRegionAdminView::refresh() {
  body_->setStatusRequest(controller_->statusRequest);
  const QStringList& titles = controller_->shownTitles;
  // A change of status alone leaves the tiles untouched. An empty list on the first refresh also
  // ends here, since shownTitles_ starts empty.
  if (titles == shownTitles_) {
    return;
  }
  // Stored before setCount(), because filling a tile reads its title from here. The count is set
  // even when its number stays the same, as the titles behind it have changed.
  shownTitles_ = titles;
  tiles_->setCount(static_cast<int>(shownTitles_.size()));
}
