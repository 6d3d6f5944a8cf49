#pragma once

#include <QList>
#include <QStyledItemDelegate>
#include <functional>

#include "model/dashbord/dashbord_model.h"
#include "view/dashbord/info_row.h"

class UserListModel;

// What one user's card shows.
struct UserCard {
  enum class Button { menu, deleteUser };

  QList<dashbordview::InfoRow> rows;
  Button button = Button::menu;
  bool pending = false;      // the rows in red
  bool deactivated = false;  // the crossed-out person above the button
};

// Paints every user of a UserListModel as a card: its rows at the left and,
// at the right, the menu button (below the crossed-out person of a
// deactivated account) or the red delete button of a pending account. A
// click on the button is reported with the button's place; the delete button
// has the tooltip "Delete User". Texts are painted as plain text. UI thread
// only.
class UserCardDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  static constexpr int kMenuIconSize = 30;
  static constexpr int kDeactivatedIconSize = 25;

  // `cardOf` builds a user's card for painting; `rowCountOf` says how many
  // rows it has, cheaply, since every card of the list is measured when the
  // list changes.
  UserCardDelegate(const UserListModel* model,
                   std::function<UserCard(const DashbordModel&)> cardOf,
                   std::function<int(const DashbordModel&)> rowCountOf,
                   QObject* parent = nullptr);

  UserCard cardAt(const QModelIndex& index) const;
  // Where the card's button lies, for the item at `itemRect` (viewport coordinates).
  QRect buttonRect(const QRect& itemRect, const QModelIndex& index) const;

  void paint(QPainter* painter,
             const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool helpEvent(QHelpEvent* event,
                 QAbstractItemView* view,
                 const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

 signals:
  // The card's button was clicked; `button` is its place in viewport coordinates.
  void menuRequested(int row, QRect button);
  void deleteRequested(int row);

 protected:
  bool editorEvent(QEvent* event,
                   QAbstractItemModel* model,
                   const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

 private:
  QRect cardRect(const QRect& itemRect) const;
  QRect buttonRect(const QRect& itemRect, const UserCard& card) const;
  int heightOf(int rowCount) const;

  const UserListModel* model_;
  std::function<UserCard(const DashbordModel&)> cardOf_;
  std::function<int(const DashbordModel&)> rowCountOf_;
  int rowHeight_;
};
