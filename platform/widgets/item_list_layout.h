#pragma once

#include <QLayout>
#include <QList>

// The item list that the hand-made layouts share: items kept in the order
// added, each change invalidating the layout. Owns its items; UI thread.
class ItemListLayout : public QLayout {
 public:
  explicit ItemListLayout(QWidget* parent = nullptr) : QLayout(parent) {}
  ~ItemListLayout() override {
    while (QLayoutItem* item = takeAt(0)) {
      delete item;
    }
  }

  void addItem(QLayoutItem* item) override {
    items_.append(item);
    invalidate();
  }
  int count() const override { return static_cast<int>(items_.size()); }
  QLayoutItem* itemAt(int index) const override {
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
  }
  QLayoutItem* takeAt(int index) override {
    if (index < 0 || index >= items_.size()) {
      return nullptr;
    }
    QLayoutItem* item = items_.takeAt(index);
    invalidate();
    return item;
  }

 protected:
  QList<QLayoutItem*> items_{};
};
