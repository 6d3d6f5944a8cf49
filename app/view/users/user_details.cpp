/*
 * Builds the block of one user's details once and refills it on demand. shownTexts fixes the order
 * of the nine texts, and showTexts spreads them by index over three labels and six card rows, so
 * the two must change together. showUser adds the photo to that. Colours and fonts are set apart
 * from the content, in restyle, at construction and on each theme change.
 */
#include "user_details.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "model/design/custome_image.h"
#include "model/design/list_rows.h"
#include "model/design/picture_slot.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "model/users/user_record.h"
#include "model/users/user_row.h"
#include "state/appearance.h"
#include "view/users/tap_handler.h"

namespace {

QLabel* plainLabel(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

// The card's rows: caption and the member shown, which also names the row.
constexpr std::pair<const char*, const char*> kDetails[] = {
    {"Zone", "users_zone"},           {"Adress", "users_adress"},
    {"Date of Birth", "users_birth"}, {"Date of Hiring", "users_hiring"},
    {"Phone No.", "users_phone"},     {"Date of creation", "users_creation"}};

}  // namespace

UserDetails::UserDetails(int photoSize,
                         std::function<void(const QString& url)> onPhotoTap,
                         QWidget* actions,
                         QWidget* parent)
    : QWidget(parent), photoSize_(photoSize), onPhotoTap_(std::move(onPhotoTap)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 16, 12, 16);
  column->setSpacing(6);
  // The slot calls this function to make a picture for an address. Each picture's tap handler
  // keeps its own copy of the address, so it reports the one it was made for. onPhotoTap must hold
  // a function, since the tap calls it directly.
  photo_ = new PictureSlot(
      [this](const QString& address, QWidget* parent) {
        auto* photo = new ColleaguePhoto(address, photoSize_, parent);
        photo->setObjectName(QStringLiteral("userPhoto"));
        onTap(photo, [this, address] { onPhotoTap_(address); });
        return photo;
      },
      this);
  // As high without a picture as with one: a block measured never holds one.
  photo_->setFixedSize(photoSize, photoSize);
  column->addWidget(photo_, 0, Qt::AlignHCenter);
  column->addSpacing(6);
  name_ = plainLabel("userName", this);
  position_ = plainLabel("userPosition", this);
  email_ = plainLabel("userEmail", this);
  column->addWidget(name_);
  column->addWidget(position_);
  column->addWidget(email_);
  // The block becomes the parent of the actions and so owns them from here on.
  if (actions) {
    actions->setParent(this);
    column->addWidget(actions, 0, Qt::AlignHCenter);
  }
  column->addSpacing(10);

  card_ = new QFrame(this);
  card_->setObjectName(QStringLiteral("userInfoCard"));
  auto* rows = new QVBoxLayout(card_);
  rows->setContentsMargins(4, 8, 4, 8);
  rows->setSpacing(0);
  // Tile i takes its caption and object name from kDetails[i], so that table needs an entry for
  // each tile, in the order of the texts from shownTexts.
  for (std::size_t i = 0; i < tiles_.size(); ++i) {
    auto* tile = new CustomListTile(QString::fromLatin1(kDetails[i].first), QString(), card_);
    tile->subtitleLabel()->setTextFormat(Qt::PlainText);
    tile->setObjectName(QString::fromLatin1(kDetails[i].second));
    rows->addWidget(tile);
    tiles_[i] = tile;
  }
  column->addWidget(card_);
  restyle();
  // Appearance outlives the block; passing this as context ends the connection when the block is
  // destroyed.
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] { restyle(); });
}

QStringList UserDetails::shownTexts(const UserRecord& user) {
  return {userInfoText(user.name),   userInfoText(user.position), userInfoText(user.email),
          userInfoText(user.zone),   userInfoText(user.adress),   userInfoText(user.birth),
          userInfoText(user.hiring), userInfoText(user.phone),    userInfoText(user.creation)};
}

void UserDetails::showTexts(const UserRecord& user) {
  const QStringList texts = shownTexts(user);
  name_->setText(texts.at(0));
  position_->setText(texts.at(1));
  email_->setText(texts.at(2));
  for (std::size_t i = 0; i < tiles_.size(); ++i) {
    // The first three texts went to the labels, so tile 0 takes text 3 (the zone) and tile 5 takes
    // text 8 (the creation date).
    tiles_[i]->subtitleLabel()->setText(texts.at(static_cast<qsizetype>(i) + 3));
  }
}

void UserDetails::showUser(const UserRecord& user) {
  showTexts(user);
  // The address is derived from the user's image value and handed to the slot, which decides
  // whether a new picture is needed.
  photo_->setAddress(userPhotoUrlOf(user.image));
}

CustomeImageCircular* UserDetails::photo() const {
  return qobject_cast<CustomeImageCircular*>(photo_->picture());
}

void UserDetails::restyle() {
  fontStyle20w500().applyTo(name_);
  fontStyle15().applyTo(position_);
  fontStyle15().applyTo(email_);
  const QColor fill = Appearance::instance().isDark() ? AppColor::darkCanvas : AppColor::peach;
  // The selector names the card's object, which keeps the background and rounding off the frames
  // and labels inside it.
  card_->setStyleSheet(
      QStringLiteral("QFrame#userInfoCard { background: %1; border-radius: 16px; }")
          .arg(fill.name()));
  // There is no picture before the first address is set, and none at all in a block that only
  // shows texts.
  if (QWidget* picture = photo_->picture()) {
    picture->update();  // a drawn stand-in takes the theme's colours
  }
}

QWidget* usersColumn(QWidget* content) {
  auto* page = new QWidget;
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(0, 0, 0, 0);
  content->setParent(page);
  content->setMaximumWidth(700);
  row->addStretch(1);
  // The 100 to 1 stretch gives the content nearly all of a narrow page. Once it reaches its 700
  // limit the side stretches share the rest: a page 1000 wide leaves about 150 on each side.
  row->addWidget(content, 100);
  row->addStretch(1);
  return page;
}
