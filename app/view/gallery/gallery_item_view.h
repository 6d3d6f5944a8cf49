#pragma once

#include <memory>

#include "state/screen.h"

class CardList;
class GalleryItemCon;
class QStackedWidget;

// "Gallery" ("/galleryitem", arguments {categories}): the category's items,
// each with its picture and details; "Open File" for everybody, "Update
// File" and "Delete File" (and the "+") for MSL staff and managers.
// Registers GalleryItemCon for its route.
class GalleryItemView : public Screen {
  Q_OBJECT

 public:
  explicit GalleryItemView(QWidget* parent = nullptr);

  void refresh() override;

  const std::shared_ptr<GalleryItemCon>& controller() const { return controller_; }
  CardList* list() const { return list_; }
  bool isWaiting() const;

 private:
  QWidget* itemCard(QWidget* parent);

  std::shared_ptr<GalleryItemCon> controller_;
  QStackedWidget* stack_ = nullptr;
  CardList* list_ = nullptr;
};
