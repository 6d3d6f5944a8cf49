/*
 * Shows the gallery's categories as a list of titles, or a waiting indicator while they load. The
 * controller holds the rows and the loading flag; refresh() copies both into the widgets, and a
 * tapped row goes back to the controller as an index.
 */
#include "view/gallery/gallery_by_categories.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include "control/gallery/gallery_rows.h"
#include "control/gallery/gallery_view_con.h"
#include "model/design/floating_buttons.h"
#include "model/design/floating_place.h"
#include "model/design/screen_column.h"
#include "model/design/waiting_indicator.h"
#include "state/services.h"
#include "view/report/survey_list.h"

GalleryByCategories::GalleryByCategories(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("GalleryByCategories"));
  controller_ = Services::instance().put(std::make_shared<GalleryViewCon>());
  follow(controller_);
  QVBoxLayout* layout = screenColumn(this, QStringLiteral("Gallery"), false);
  stack_ = new QStackedWidget(this);
  // Page 0 must be the indicator and page 1 the list: isWaiting() and refresh() use these numbers.
  stack_->addWidget(new WaitingIndicator(50, Qt::AlignCenter, stack_));
  list_ = new SurveyList(stack_);
  list_->setObjectName(QStringLiteral("galleryCategories"));
  stack_->addWidget(list_);
  layout->addWidget(stack_, 1);
  auto* add = new FloatingButtonDesign(this);
  add->setObjectName(QStringLiteral("addGalleryItem"));
  floatAtBottomRight(add);
  refresh();
}

bool GalleryByCategories::isWaiting() const {
  return stack_->currentIndex() == 0;
}

void GalleryByCategories::refresh() {
  QStringList titles;
  for (const QJsonObject& row : controller_->categories) {
    titles << galleryText(row, "gallery_categories");
  }
  auto controller = controller_;
  // One title is added for every category, even if its text is empty, so the tapped row is also
  // the index into categories.
  list_->setRows(titles, [controller](int row) { controller->openCategory(row); });
  stack_->setCurrentIndex(controller_->isLoading ? 0 : 1);
}
