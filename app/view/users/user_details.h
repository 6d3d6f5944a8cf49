#pragma once

#include <QVariantMap>
#include <QWidget>
#include <functional>

class QFrame;
class QLabel;
class CustomeImageCircular;

// One user as the profile and the colleague screen show it: the circular
// photo (a tap calls `onPhotoTap` with its address), the name, position and
// e-mail, the optional `actions` under them, and a card of six rows (zone,
// address, the two dates, phone, creation). A missing value reads "No info".
// Text from the backend is shown as plain text. Owns its children.
class UserDetails : public QWidget {
  Q_OBJECT

 public:
  UserDetails(const QVariantMap& row,
              int photoSize,
              std::function<void(const QString& url)> onPhotoTap,
              QWidget* actions = nullptr,
              QWidget* parent = nullptr);

  CustomeImageCircular* photo() const { return photo_; }

 private:
  void restyle();

  CustomeImageCircular* photo_{};
  QLabel* name_{};
  QLabel* position_{};
  QLabel* email_{};
  QFrame* card_{};
};

// A page holding `content` centred, at most 700 wide (the width of a
// column of details and forms in a wide window).
QWidget* usersColumn(QWidget* content);
