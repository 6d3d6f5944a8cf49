/*
 * Builds the search field, card list and menu, and links them to the callbacks in Args. Data comes
 * in through showUsers, which refills the model and updates the status view. Clicks travel from
 * the delegate's signals to openMenu or onDelete, and a chosen entry goes to onChosen with the
 * user the menu was opened for. The panel changes no account itself; the owner calls showUsers
 * again after a change.
 */
#include "view/dashbord/users_panel.h"

#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "model/dashbord/user_lists.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/my_app_bar.h"
#include "model/function/handling_widget.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "view/dashbord/user_list_model.h"
#include "widgets/refresh_wrapper.h"

// args is moved into args_ before the body runs, so the body must read args_. cardOf and
// rowCountOf are required, while entriesOf, onChosen and onDelete are tested before use.
UsersPanel::UsersPanel(Args args, QWidget* parent) : QWidget(parent), args_(std::move(args)) {
  setObjectName(QStringLiteral("usersPanel"));
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  CustomTextFormFieldArgs search;
  search.controller = args_.search;
  search.labelText = QStringLiteral("Search");
  search.prefixIcon = AppIcons::magnifier();
  search.maxLines = 1;
  search.onChanged = args_.onSearch;
  searchField_ = new CustomTextFormField(std::move(search), page);
  searchField_->setObjectName(QStringLiteral("usersSearch"));
  searchField_->lineEdit()->setObjectName(QStringLiteral("search"));
  column->addWidget(searchField_);

  list_ = new QListView(page);
  list_->setObjectName(QStringLiteral("usersList"));
  list_->setFrameShape(QFrame::NoFrame);
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setFocusPolicy(Qt::NoFocus);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // No text editor may open on a card; the delegate's editorEvent still receives the mouse events.
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setAttribute(Qt::WA_TranslucentBackground);
  list_->viewport()->setAutoFillBackground(false);
  model_ = new UserListModel(list_);
  // The model comes first because the delegate keeps a pointer to it; both are children of the
  // list and go with it.
  delegate_ = new UserCardDelegate(model_, args_.cardOf, args_.rowCountOf, list_);
  list_->setModel(model_);
  list_->setItemDelegate(delegate_);
  column->addWidget(list_, 1);

  // The page starts behind the loading status, until showUsers passes another one.
  status_ = new HandlingWidget(StatusRequest::loading, page);
  refresher_ = new RefreshWrapper(status_, this);
  refresher_->setObjectName(QStringLiteral("usersRefresh"));
  refresher_->setAction(args_.onRefresh);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(refresher_);

  menu_ = new QMenu(this);
  menu_->setObjectName(QStringLiteral("userMenu"));
  // Rounded corners need a see-through window behind them.
  menu_->setWindowFlags(menu_->windowFlags() | Qt::FramelessWindowHint |
                        Qt::NoDropShadowWindowHint);
  menu_->setAttribute(Qt::WA_TranslucentBackground);
  // popup emits aboutToShow, so the entries are built again just before the menu appears, after
  // openMenu built them for measuring.
  connect(menu_, &QMenu::aboutToShow, this, &UsersPanel::fillMenu);
  connect(menu_, &QMenu::triggered, this, [this](QAction* action) {
    if (menuUser_ && args_.onChosen) {
      // The entry's own text: no mnemonic was added to it.
      args_.onChosen(*menuUser_, action->data().toString());
    }
  });
  connect(delegate_, &UserCardDelegate::menuRequested, this, &UsersPanel::openMenu);
  connect(delegate_, &UserCardDelegate::deleteRequested, this, [this](int row) {
    if (row < model_->rowCount() && args_.onDelete) {
      args_.onDelete(model_->userAt(row));
    }
  });
  connect(&Appearance::instance(), &Appearance::themeChanged, this, &UsersPanel::restyle);
  // Has to come last: restyle uses refresher_, menu_ and list_, which exist only from here on.
  restyle();
}

// The screen must not have a layout yet. The returned panel is a child of the screen, so the
// caller keeps a plain pointer and does not delete it.
UsersPanel* UsersPanel::layOutScreen(QWidget* screen, Args args) {
  screen->setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(screen);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(
      new MyAppBar(QStringLiteral("Users Management"), false, std::nullopt, nullptr, 70, screen));
  auto* panel = new UsersPanel(std::move(args), screen);
  layout->addWidget(panel, 1);
  return panel;
}

void UsersPanel::showUsers(const QList<DashbordModel>& shown,
                           bool hasUsers,
                           StatusRequest lastLoad) {
  // A reload after a change keeps the place in the list.
  const int scrolled = list_->verticalScrollBar()->value();
  model_->setUsers(shown);
  // The value was read before the reset. setValue clamps to the bar's range, so a position past
  // the end needs no check.
  list_->verticalScrollBar()->setValue(scrolled);
  status_->setStatusRequest(shownStatus(hasUsers, lastLoad));
}

void UsersPanel::openMenu(int row, const QRect& button) {
  if (row >= model_->rowCount()) {
    return;
  }
  // A copy, not a reference: showUsers may replace the list while the menu is open, and the choice
  // must still reach this user.
  menuUser_ = model_->userAt(row);
  // Below the button, ending at its right edge, so that the menu of a card
  // at the window's right stays inside the window; its size needs its entries.
  fillMenu();
  // With the button's right edge at 368 and a menu 150 wide, left is 369 - 150 = 219; a menu wider
  // than 369 starts at 0.
  const int left = std::max(0, button.right() + 1 - menu_->sizeHint().width());
  // The button's place is in viewport coordinates, so the viewport does the mapping. popup returns
  // at once, and the choice arrives through the triggered signal.
  menu_->popup(list_->viewport()->mapToGlobal(QPoint(left, button.bottom() + 1)));
}

// Rebuilds the menu for menuUser_, so its entries follow that user's state. Without a user or
// entriesOf it stays empty.
void UsersPanel::fillMenu() {
  menu_->clear();
  // Font and padding must be in place before openMenu asks for the size hint.
  restyle();
  if (!menuUser_ || !args_.entriesOf) {
    return;
  }
  for (const QString& entry : args_.entriesOf(*menuUser_)) {
    QString shown = entry;
    // A single & would be taken as a shortcut mark: "A & B" is added as "A && B" and reads "A &
    // B", while the action's data keeps the original for onChosen.
    QAction* action = menu_->addAction(shown.replace(QLatin1Char('&'), QStringLiteral("&&")));
    action->setData(entry);
    action->setObjectName(entry);
  }
}

// Runs at construction, on a theme change and whenever the menu is filled.
void UsersPanel::restyle() {
  const bool dark = Appearance::instance().isDark();
  RefreshWrapper::Look look;
  look.background = dark ? AppColor::darkCanvas : QColor(Qt::white);
  look.color = dark ? AppColor::peach : QColor(Qt::black);
  refresher_->setLook(look);
  // The entries read black in dark mode and white otherwise, so the menu is
  // the accent in dark mode and dark grey in light mode.
  const QColor background = dark ? AppColor::peach : AppColor::darkCanvas;
  const QColor text = dark ? QColor(Qt::black) : QColor(Qt::white);
  const QColor hover = dark ? AppColor::peach.darker(112) : AppColor::darkCanvas.lighter(150);
  menu_->setFont(fontStyle15().font);
  // The selectors name userMenu, so the menu's object name must stay the same for the style to
  // apply.
  menu_->setStyleSheet(QStringLiteral("QMenu#userMenu { background: %1; color: %2; border: none;"
                                      " border-radius: 12px; padding: 6px 0; }"
                                      "QMenu#userMenu::item { padding: 8px 22px; }"
                                      "QMenu#userMenu::item:selected { background: %3; }")
                           .arg(background.name(), text.name(), hover.name()));
  // The delegate reads the theme while painting, so a repaint is enough to recolour the cards.
  list_->viewport()->update();
}
