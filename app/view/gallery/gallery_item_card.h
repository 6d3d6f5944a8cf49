#pragma once

#include <QJsonObject>
#include <QStringList>

#include "model/design/list_rows.h"

class PictureSlot;
class QPushButton;
class WrappedText;

// One gallery item: its picture over the whole width, the trade name, four
// "label: value" lines (every text shown whole, wrapped, so a card is as high
// as its texts need at its width) and the buttons "Update File", "Open File"
// and "Delete File"; Update and Delete only for MSL staff and managers. A
// card of the card list, refilled for another item as the list scrolls.
class GalleryItemCard : public TappableCard {
  Q_OBJECT

 public:
  static constexpr int kPictureHeight = 150;

  explicit GalleryItemCard(QWidget* parent = nullptr);

  void showItem(const QJsonObject& item);
  // The texts of `item` alone, its picture not fetched: a card that only
  // measures.
  void showTexts(const QJsonObject& item);

  // The trade name, then the four lines as shown in full.
  QStringList lines() const;
  QString pictureAddress() const;
  QPushButton* updateButton() const { return update_; }
  QPushButton* openButton() const { return open_; }
  QPushButton* deleteButton() const { return delete_; }

 signals:
  void updatePressed();
  void openPressed();
  void deletePressed();

 private:
  void restyle();

  PictureSlot* picture_{};
  WrappedText* name_{};
  QList<WrappedText*> details_;
  QPushButton* update_{};
  QPushButton* open_{};
  QPushButton* delete_{};
};
