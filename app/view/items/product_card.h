#pragma once

#include <QString>

#include "model/design/list_rows.h"

class ElidedLabel;
class PictureSlot;
class QLabel;
struct ItemsModel;

// One product of the catalogue: its round picture on the left, the trade name
// and dose above the price in the middle (bold, centred, cut with an ellipsis
// when too long), an arrow on the right. A card of the card list, refilled
// for another product as the list scrolls; the list takes the taps.
class ProductCard : public TappableCard {
  Q_OBJECT

 public:
  static constexpr int kHeight = 100;

  explicit ProductCard(QWidget* parent = nullptr);

  void showProduct(const ItemsModel& item);

  QString titleText() const;
  QString priceText() const;
  QString pictureAddress() const;

 private:
  void restyle();

  PictureSlot* slot_{};
  ElidedLabel* title_{};
  ElidedLabel* price_{};
  QLabel* arrow_{};
};
