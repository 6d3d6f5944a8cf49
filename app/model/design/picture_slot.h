#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class NetworkImage;

// The place of a network picture in a card that the card list refills for
// another row: a picture widget loads one address, so another address gets
// a new picture (made by `make`, parented to the slot); the same address
// keeps the one there. UI thread only.
class PictureSlot : public QWidget {
  Q_OBJECT

 public:
  using Make = std::function<NetworkImage*(const QString& address, QWidget* parent)>;

  explicit PictureSlot(Make make, QWidget* parent = nullptr);

  void setAddress(const QString& address);
  QString address() const { return address_; }
  NetworkImage* picture() const { return picture_; }

 private:
  Make make_;
  QString address_;
  QPointer<NetworkImage> picture_;
};
