#pragma once

#include <memory>

#include "state/screen.h"

class CardList;
class FeedbackUserViewCon;
class HandlingWidget;
class QWidget;

// The user's own feedback ("/FeedbackUserView", the second tab of
// "/FeedbackStart"): the status view over one card a record, with "Delete",
// "Edit" and the likes, and the add button at the bottom centre. Registers
// FeedbackUserViewCon (kept while the feedback screen stays).
class FeedbackUserView : public Screen {
  Q_OBJECT

 public:
  explicit FeedbackUserView(QWidget* parent = nullptr);

  void refresh() override;

  const std::shared_ptr<FeedbackUserViewCon>& controller() const { return controller_; }
  HandlingWidget* status() const { return status_; }
  CardList* list() const { return list_; }
  QWidget* addButton() const { return add_; }

 private:
  QWidget* feedbackCard(QWidget* parent);

  std::shared_ptr<FeedbackUserViewCon> controller_;
  HandlingWidget* status_ = nullptr;
  CardList* list_ = nullptr;
  QWidget* add_ = nullptr;
};
