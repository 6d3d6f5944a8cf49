#pragma once

#include <memory>

#include "state/screen.h"

class CardList;
class HandlingWidget;
class NeedsRequestCon;

// The needs requests ("/NeedsRequsetView", "Need Request"): the status view
// around one card per request, with "Reminder" for a representative and
// "Done" for everybody else. Registers NeedsRequestCon for its route; its bar
// and back lead home.
class NeedsRequsetView : public Screen {
  Q_OBJECT

 public:
  explicit NeedsRequsetView(QWidget* parent = nullptr);

  void refresh() override;

  HandlingWidget* body() const { return body_; }
  CardList* list() const { return list_; }

 private:
  void fillCard(QWidget* card, int row);

  std::shared_ptr<NeedsRequestCon> controller_;
  HandlingWidget* body_ = nullptr;
  CardList* list_ = nullptr;
};
