#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "control/status_request.h"
#include "model/dashbord/dashbord_model.h"
#include "view/dashbord/user_card_delegate.h"

class CustomTextFormField;
class HandlingWidget;
class QListView;
class QMenu;
class RefreshWrapper;
class TextEditingController;
class UserListModel;

// The body of both user administration screens, inside the pull-to-refresh
// wrapper: while there are no users the status view (waiting, then the
// picture of the load's outcome), otherwise the search field and one card
// per shown user. A card's menu button opens a menu below it whose entries
// are asked for each time it opens. Owns its children; the callbacks hold
// what they need. UI thread only.
class UsersPanel : public QWidget {
  Q_OBJECT

 public:
  struct Args {
    TextEditingController* search = nullptr;
    std::function<void(const QString&)> onSearch{};
    std::function<QCoro::Task<>()> onRefresh{};
    std::function<UserCard(const DashbordModel&)> cardOf{};
    std::function<int(const DashbordModel&)> rowCountOf{};
    std::function<QStringList(const DashbordModel&)> entriesOf{};
    std::function<void(const DashbordModel&, const QString&)> onChosen{};
    std::function<void(const DashbordModel&)> onDelete{};  // the pending card's button
  };

  explicit UsersPanel(Args args, QWidget* parent = nullptr);

  // The arguments a controller of an administration list gives: its search
  // text, its name search and its load as the pull-to-refresh action.
  template <class Con>
  static Args listArgs(const std::shared_ptr<Con>& controller) {
    Args args;
    args.search = controller->search.get();
    args.onSearch = [controller](const QString& text) { controller->filterData(text); };
    args.onRefresh = [controller] { return controller->getUserData(); };
    return args;
  }

  // Lays out an administration screen: the app bar "Users Management", whose
  // arrow replaces every route with "/home" (the home button stays), above
  // the panel built from `args`.
  static UsersPanel* layOutScreen(QWidget* screen, Args args);

  // Shows `shown`; `hasUsers` and `lastLoad` decide between the list and the status view.
  void showUsers(const QList<DashbordModel>& shown, bool hasUsers, StatusRequest lastLoad);

  QListView* list() const { return list_; }
  UserListModel* model() const { return model_; }
  UserCardDelegate* delegate() const { return delegate_; }
  HandlingWidget* status() const { return status_; }
  RefreshWrapper* refresher() const { return refresher_; }
  CustomTextFormField* searchField() const { return searchField_; }
  QMenu* menu() const { return menu_; }

 private:
  void openMenu(int row, const QRect& button);
  void fillMenu();
  void restyle();

  Args args_;
  RefreshWrapper* refresher_{};
  HandlingWidget* status_{};
  CustomTextFormField* searchField_{};
  QListView* list_{};
  UserListModel* model_{};
  UserCardDelegate* delegate_{};
  QMenu* menu_{};
  std::optional<DashbordModel> menuUser_;  // the user whose menu is open
};
