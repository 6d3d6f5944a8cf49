#pragma once

#include <memory>

#include "state/screen.h"

class CardList;
class CustomTextFormField;
class ItemsCon;
class QStackedWidget;

// "Products" ("/items"): the catalogue, searched by trade name; a product
// opens its details. The waiting indicator until the first load ends, the
// no-data picture when it failed. Back goes home. Registers ItemsCon for its
// route.
class ItemsView : public Screen {
  Q_OBJECT

 public:
  explicit ItemsView(QWidget* parent = nullptr);

  void refresh() override;

  const std::shared_ptr<ItemsCon>& controller() const { return controller_; }
  CustomTextFormField* searchField() const { return search_; }
  CardList* list() const { return list_; }
  // 0 waiting, 1 the no-data picture, 2 the catalogue.
  int shownPage() const;

 private:
  QWidget* catalogue();

  std::shared_ptr<ItemsCon> controller_;
  QStackedWidget* stack_ = nullptr;
  CustomTextFormField* search_ = nullptr;
  CardList* list_ = nullptr;
};
