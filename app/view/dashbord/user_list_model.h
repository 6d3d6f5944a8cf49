#pragma once

#include <QAbstractListModel>
#include <QList>

#include "model/dashbord/dashbord_model.h"

// The shown users of an administration screen, one row each. The display
// text of a row is the user's name, or the e-mail address of a pending user.
// UI thread only.
class UserListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  using QAbstractListModel::QAbstractListModel;

  void setUsers(const QList<DashbordModel>& users);
  const DashbordModel& userAt(int row) const { return users_.at(row); }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  QList<DashbordModel> users_;
};
