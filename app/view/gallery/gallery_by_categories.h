#pragma once

#include <memory>

#include "state/screen.h"

class GalleryViewCon;
class QStackedWidget;
class SurveyList;

// "Gallery" ("/gallerybycategories"): one card per category; a card opens
// its items. MSL staff and managers get the "+" that adds an item. Back goes
// home. Registers GalleryViewCon for its route.
class GalleryByCategories : public Screen {
  Q_OBJECT

 public:
  explicit GalleryByCategories(QWidget* parent = nullptr);

  void refresh() override;

  const std::shared_ptr<GalleryViewCon>& controller() const { return controller_; }
  SurveyList* list() const { return list_; }
  bool isWaiting() const;

 private:
  std::shared_ptr<GalleryViewCon> controller_;
  QStackedWidget* stack_ = nullptr;
  SurveyList* list_ = nullptr;
};
