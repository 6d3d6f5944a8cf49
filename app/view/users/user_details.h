#pragma once

#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>

class QFrame;
class QLabel;
class CustomListTile;
class CustomeImageCircular;
class PictureSlot;
struct UserRecord;

// One user as the profile and the colleague screen show it: the circular
// photo (a tap calls `onPhotoTap` with its address), the name, position and
// e-mail, the optional `actions` under them, and a card of six rows (zone,
// address, the two dates, phone, creation). A missing value reads "No info".
// Text from the backend is shown as plain text. Made empty and filled by
// showUser, again for another user (a block the profile's list reuses).
// Owns its children; UI thread only.
class UserDetails : public QWidget {
  Q_OBJECT

 public:
  UserDetails(int photoSize,
              std::function<void(const QString& url)> onPhotoTap,
              QWidget* actions = nullptr,
              QWidget* parent = nullptr);

  // Shows `user`, its photo too: another address gets a new picture, the same
  // one keeps the picture there.
  void showUser(const UserRecord& user);
  // Shows the texts of `user` alone, its photo's place left empty: a block
  // kept hidden for measuring heights, which never fetches a picture.
  void showTexts(const UserRecord& user);
  // The texts the block shows of `user`, in order: all its height depends on.
  static QStringList shownTexts(const UserRecord& user);

  // The photo shown, null before the first showUser.
  CustomeImageCircular* photo() const;

 private:
  void restyle();

  int photoSize_ = 0;
  std::function<void(const QString& url)> onPhotoTap_;
  PictureSlot* photo_{};
  QLabel* name_{};
  QLabel* position_{};
  QLabel* email_{};
  QFrame* card_{};
  std::array<CustomListTile*, 6> tiles_{};
};

// A page holding `content` centred, at most 700 wide (the width of a
// column of details and forms in a wide window).
QWidget* usersColumn(QWidget* content);
