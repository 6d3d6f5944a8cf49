/*
 * Holds a copy of the users and replaces it as a whole, with a model reset that makes attached
 * views read the rows anew.
 */
#include "view/dashbord/user_list_model.h"

void UserListModel::setUsers(const QList<DashbordModel>& users) {
  beginResetModel();
  users_ = users;
  endResetModel();
}

int UserListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(users_.size());
}

QVariant UserListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= users_.size() || role != Qt::DisplayRole) {
    return {};
  }
  const DashbordModel& user = users_.at(index.row());
  // Only a missing name falls back to the e-mail address; a present but empty name is returned as
  // it is.
  return user.usersName.value_or(user.usersEmail.value_or(QString()));
}
