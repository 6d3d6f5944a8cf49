#pragma once

#include <memory>

#include "state/screen.h"

class CardList;
class FeedbackViewCon;
class HandlingWidget;
class QWidget;

// All feedback of the company ("/FeedbackView", the first tab of
// "/FeedbackStart"): the status view over one card a record, with the like
// and "View Attachment", and the add button at the bottom centre. Registers
// FeedbackViewCon (kept while the feedback screen stays).
class FeedbackView : public Screen {
  Q_OBJECT

 public:
  explicit FeedbackView(QWidget* parent = nullptr);

  void refresh() override;

  const std::shared_ptr<FeedbackViewCon>& controller() const { return controller_; }
  HandlingWidget* status() const { return status_; }
  CardList* list() const { return list_; }
  QWidget* addButton() const { return add_; }

 private:
  QWidget* feedbackCard(QWidget* parent);

  std::shared_ptr<FeedbackViewCon> controller_;
  HandlingWidget* status_ = nullptr;
  CardList* list_ = nullptr;
  QWidget* add_ = nullptr;
};
