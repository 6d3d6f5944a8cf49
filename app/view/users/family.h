#pragma once

#include <memory>

#include "state/screen.h"

class ColleagueListModel;
class HandlingWidget;
class PhotoCache;
class QListView;
class UsersView;

// The colleague directory ("/family"): the search field and, in the status
// view, the list of shown colleagues; a tap opens "/info" with the row.
// Registers its UsersView. Its arrow, home button and back replace every
// route with "/home".
class Family : public Screen {
  Q_OBJECT

 public:
  explicit Family(QWidget* parent = nullptr);

  void refresh() override;

  QListView* listView() const { return list_; }

 private:
  std::shared_ptr<UsersView> controller_;
  HandlingWidget* status_ = nullptr;
  QListView* list_ = nullptr;
  ColleagueListModel* model_ = nullptr;
  PhotoCache* photos_ = nullptr;
};
