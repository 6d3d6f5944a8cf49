#pragma once

#include <memory>

#include "state/screen.h"

class ItemsDetailsCon;
class QStackedWidget;
class QVBoxLayout;

// One product ("/ItemDetails", arguments {name, image, id}): under the app
// bar titled with `name`, one card per record of its details, each with the
// list's picture (a tap shows it in full) above seven label-and-value rows.
// Registers ItemsDetailsCon for its route.
class ItemDetails : public Screen {
  Q_OBJECT

 public:
  explicit ItemDetails(QWidget* parent = nullptr);

  void refresh() override;

  const std::shared_ptr<ItemsDetailsCon>& controller() const { return controller_; }
  // The detail cards shown, in order.
  QList<QWidget*> cards() const;

 private:
  QWidget* detailsCard(int index);

  std::shared_ptr<ItemsDetailsCon> controller_;
  QStackedWidget* stack_ = nullptr;
  QWidget* cards_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  int shownCards_ = -1;
};
