#pragma once

#include <QJsonObject>
#include <functional>

#include "model/design/card_frame.h"

class AnnRow;
class PlainLabel;
class QPushButton;

// One announcement of the management screen: the banner "This is out of
// date" when its deadline has passed, six rows (Title, Description,
// Deadline, Directed For, For, Timestamp) and the edit and delete buttons.
// Refilled for another announcement as the list scrolls. Owned by its list.
class AnnCard : public CardFrame {
  Q_OBJECT

 public:
  static constexpr int kHeight = 360;

  explicit AnnCard(QWidget* parent = nullptr);

  // Shows `row`; the buttons run `onEdit` and `onDelete`.
  void fill(const QJsonObject& row, std::function<void()> onEdit, std::function<void()> onDelete);

  bool showsBanner() const;
  // The value of the row labelled `label`.
  QString value(const QString& label) const;
  QPushButton* editButton() const { return edit_; }
  QPushButton* deleteButton() const { return delete_; }

 private:
  PlainLabel* banner_{};
  QList<AnnRow*> rows_;
  QPushButton* edit_{};
  QPushButton* delete_{};
  std::function<void()> onEdit_;
  std::function<void()> onDelete_;
};
