#pragma once

#include <memory>

#include "state/screen.h"

class AnnGetdataByid;
class CardList;
class HandlingWidget;

// The management of the user's announcements ("/AnnPageView",
// "Announcement"): the status view around one card per announcement and the
// "+" button at the bottom centre. Registers AnnGetdataByid for its route;
// its bar and back lead home.
class AnnPageView : public Screen {
  Q_OBJECT

 public:
  explicit AnnPageView(QWidget* parent = nullptr);

  void refresh() override;

  HandlingWidget* body() const { return body_; }
  CardList* list() const { return list_; }

 private:
  void fillCard(QWidget* card, int row);

  std::shared_ptr<AnnGetdataByid> controller_;
  HandlingWidget* body_ = nullptr;
  CardList* list_ = nullptr;
};
