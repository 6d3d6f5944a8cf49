#pragma once

#include <QList>
#include <QPointer>

#include "state/screen.h"
#include "view/survey/surveyregionadmin_tile.h"

// A tile of the drug-store screen: a square card of 150 with the icon above
// the caption in bold; a tap opens its route on top.
class DrugStoreTile : public surveyregionadmin::CategoryTile {
  Q_OBJECT

 public:
  DrugStoreTile(const FontGlyph& icon,
                const QString& title,
                const QString& route,
                QWidget* parent = nullptr);

  QString route() const { return route_; }

  static constexpr int kSide = 150;

 private:
  QString route_;
};

// "Drug Store" ("/DrugStoreHome"): the tiles of the invoice features, centred
// and wrapped. "Export" shows unless the preference `rule` is "0",
// "Pharmacy" only for "2"; the rule is read at each build. Its back leads
// home.
class DrugStoreHome : public Screen {
  Q_OBJECT

 public:
  explicit DrugStoreHome(QWidget* parent = nullptr);

  void refresh() override;
  // The titles of the tiles shown, in order.
  QStringList shownTiles() const;

 private:
  QList<QPointer<DrugStoreTile>> tiles_;
};
