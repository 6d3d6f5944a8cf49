/*
 * Joins a search field to a list of colleague cards through the UsersView it registers. Typing
 * goes to the controller's filterData, and refresh copies the resulting filtered rows into the
 * list model, so the widgets never filter anything themselves. The list sits inside the status
 * widget, which is given the controller's request status on each refresh. A photo that becomes
 * ready only repaints the list, without touching the model.
 */
#include "family.h"

#include <QLineEdit>
#include <QListView>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

#include "control/auth/users.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/my_app_bar.h"
#include "model/function/handling_widget.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "state/async.h"
#include "state/navigator.h"
#include "state/services.h"
#include "view/users/colleague_list.h"
#include "view/users/user_details.h"
#include "widgets/photo_cache.h"

Family::Family(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("Family"));
  controller_ = Services::instance().put(std::make_shared<UsersView>());
  follow(controller_);
  UsersView* con = controller_.get();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(new MyAppBar(QStringLiteral("Family"), false, std::nullopt, nullptr, 70, this));

  auto* clear = new QToolButton;
  clear->setObjectName(QStringLiteral("clearSearch"));
  clear->setAutoRaise(true);
  clear->setCursor(Qt::PointingHandCursor);
  // A click on the cross then leaves the keyboard focus in the search field.
  clear->setFocusPolicy(Qt::NoFocus);
  clear->setIconSize(QSize(16, 16));
  clear->setIcon(glyphIcon(AppIcons::xmark(), AppColor::grey, 16));
  // The search callbacks hold the controller weakly: they do not keep it alive, and they do
  // nothing once it is gone.
  std::weak_ptr<UsersView> weak = controller_;
  connect(clear, &QToolButton::clicked, this, [weak] {
    if (auto controller = weak.lock()) {
      controller->search->clear();
      detach(controller->getData());
    }
  });
  CustomTextFormFieldArgs searchArgs;
  searchArgs.controller = con->search.get();
  searchArgs.labelText = QStringLiteral("Search");
  searchArgs.prefixIcon = AppIcons::magnifier();
  searchArgs.suffixIcon = clear;
  searchArgs.maxLines = 1;
  searchArgs.onChanged = [weak](const QString& text) {
    if (auto controller = weak.lock()) {
      controller->filterData(text);
    }
  };
  auto* column = new QWidget;
  auto* rows = new QVBoxLayout(column);
  rows->setContentsMargins(0, 8, 0, 0);
  rows->setSpacing(0);
  auto* search = new CustomTextFormField(searchArgs, column);
  search->lineEdit()->setObjectName(QStringLiteral("search"));
  rows->addWidget(search);

  photos_ =
      new PhotoCache(QSize(ColleagueCardDelegate::kPhotoSize, ColleagueCardDelegate::kPhotoSize),
                     QPixmap(QStringLiteral(":/assets/img/l1.png")), this);
  model_ = new ColleagueListModel(this);
  list_ = new QListView;
  list_->setObjectName(QStringLiteral("colleagues"));
  list_->setModel(model_);
  list_->setItemDelegate(new ColleagueCardDelegate(photos_, list_));
  // The view takes the size of one row for all of them, which spares measuring each card. The
  // delegate must therefore give every row the same height.
  list_->setUniformItemSizes(true);
  list_->setResizeMode(QListView::Adjust);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setFrameShape(QFrame::NoFrame);
  list_->setMouseTracking(true);
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list_->setCursor(Qt::PointingHandCursor);
  list_->viewport()->setAutoFillBackground(false);
  list_->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
  // The viewport is the context object, so the connection ends with it. The whole visible area is
  // repainted, whichever photo arrived.
  connect(photos_, &PhotoCache::photoReady, list_->viewport(),
          [this] { list_->viewport()->update(); });
  connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) {
    // The whole row map travels as the route's argument, so the info page can fill itself from it
    // without asking the controller.
    const QVariant row = index.data(ColleagueListModel::kRowRole);
    if (Navigator* navigator = Navigator::root()) {
      detach(navigator->open(QStringLiteral("/info"), row));
    }
  });
  status_ = new HandlingWidget(con->statusRequest, list_, column);
  rows->addWidget(status_, 1);
  layout->addWidget(usersColumn(column), 1);
  // This must stay last: refresh uses the status widget, the model and the list without checking
  // them.
  refresh();
}

void Family::refresh() {
  status_->setStatusRequest(controller_->statusRequest);
  // The rows are compared by content, so a refresh that changes only the status, or nothing,
  // leaves the model as it is.
  if (model_->rows() != controller_->filtered) {
    model_->setRows(controller_->filtered);
  }
  // The cards take their colours from the theme as they are painted.
  list_->viewport()->update();
}
