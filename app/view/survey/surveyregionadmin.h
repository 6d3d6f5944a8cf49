#pragma once

#include <QHash>
#include <QList>
#include <QStringList>
#include <memory>

#include "state/screen.h"

class CustomTextFormField;
class FlowLayout;
class HandlingWidget;
class QScrollArea;
class SurveyRegionAdminCon;

namespace surveyregionadmin {
class CategoryTile;
}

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
  // The titles of the tiles on show, in order.
  QStringList tileTitles() const;

 private:
  surveyregionadmin::CategoryTile* makeTile(const QString& title);

  std::shared_ptr<SurveyRegionAdminCon> controller_;
  CustomTextFormField* search_ = nullptr;
  HandlingWidget* body_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QWidget* flowHolder_ = nullptr;
  FlowLayout* flow_ = nullptr;
  QStringList shownTitles_;
  QHash<QString, QList<surveyregionadmin::CategoryTile*>> tiles_;  // every tile made, by title
  QList<surveyregionadmin::CategoryTile*> shownTiles_;             // the tiles on show, in order
};
