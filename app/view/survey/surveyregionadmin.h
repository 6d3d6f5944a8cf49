#pragma once

#include <QStringList>
#include <memory>

#include "state/screen.h"

class CardList;
class CustomTextFormField;
class HandlingWidget;
class SurveyRegionAdminCon;

// "Survey By Region" ("/SurveyRegionAdminView"): a search field over the
// regions of the user's own zones as tiles that wrap into rows, each leading
// to the region's doctor table, and "Add new Doctor". Registers
// SurveyRegionAdminCon for its route. Its arrow and back lead to "/home".
class SurveyRegionAdminView : public Screen {
  Q_OBJECT

 public:
  explicit SurveyRegionAdminView(QWidget* parent = nullptr);

  void refresh() override;

  CustomTextFormField* searchField() const { return search_; }
  HandlingWidget* body() const { return body_; }
  // The tiles; only those in and around the view exist.
  CardList* tiles() const { return tiles_; }
  // The titles of the tiles on show, in order.
  QStringList tileTitles() const { return shownTitles_; }

 private:
  std::shared_ptr<SurveyRegionAdminCon> controller_;
  CustomTextFormField* search_ = nullptr;
  HandlingWidget* body_ = nullptr;
  CardList* tiles_ = nullptr;
  QStringList shownTitles_;
};
