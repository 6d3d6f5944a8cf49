#pragma once

#include <QList>
#include <QPointer>

#include "state/screen.h"

class MSLDesign;

// "Drug Store" ("/DrugStoreHome"): the tiles of the invoice features (the
// square tiles of the feature start screens), centred and wrapped. "Export" shows unless the
// preference `rule` is "0", "Pharmacy" only for "2"; the rule is read at each build. Its back leads
// home.
class DrugStoreHome : public Screen {
  Q_OBJECT

 public:
  explicit DrugStoreHome(QWidget* parent = nullptr);

  void refresh() override;
  // The titles of the tiles shown, in order.
  QStringList shownTiles() const;

 private:
  QList<QPointer<MSLDesign>> tiles_;
};
