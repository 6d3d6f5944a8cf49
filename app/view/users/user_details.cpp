#include "user_details.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "model/design/custome_image.h"
#include "model/design/list_rows.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "model/users/user_row.h"
#include "state/appearance.h"
#include "view/users/tap_handler.h"

namespace {

QLabel* plainLabel(const QString& text, const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

}  // namespace

UserDetails::UserDetails(const QVariantMap& row,
                         int photoSize,
                         std::function<void(const QString& url)> onPhotoTap,
                         QWidget* actions,
                         QWidget* parent)
    : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 16, 12, 16);
  column->setSpacing(6);
  const QString url = userPhotoUrl(row);
  photo_ = new ColleaguePhoto(url, photoSize, this);
  photo_->setObjectName(QStringLiteral("userPhoto"));
  onTap(photo_, [onPhotoTap, url] { onPhotoTap(url); });
  column->addWidget(photo_, 0, Qt::AlignHCenter);
  column->addSpacing(6);
  name_ = plainLabel(userInfoText(row, QStringLiteral("users_name")), "userName", this);
  position_ = plainLabel(userInfoText(row, QStringLiteral("users_position")), "userPosition", this);
  email_ = plainLabel(userInfoText(row, QStringLiteral("users_email")), "userEmail", this);
  column->addWidget(name_);
  column->addWidget(position_);
  column->addWidget(email_);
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
  const std::pair<const char*, const char*> shown[] = {
      {"Zone", "users_zone"},           {"Adress", "users_adress"},
      {"Date of Birth", "users_birth"}, {"Date of Hiring", "users_hiring"},
      {"Phone No.", "users_phone"},     {"Date of creation", "users_creation"}};
  for (const auto& [caption, key] : shown) {
    auto* tile = new CustomListTile(QString::fromLatin1(caption),
                                    userInfoText(row, QString::fromLatin1(key)), card_);
    tile->subtitleLabel()->setTextFormat(Qt::PlainText);
    tile->setObjectName(QString::fromLatin1(key));
    rows->addWidget(tile);
  }
  column->addWidget(card_);
  restyle();
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] { restyle(); });
}

void UserDetails::restyle() {
  fontStyle20w500().applyTo(name_);
  fontStyle15().applyTo(position_);
  fontStyle15().applyTo(email_);
  const QColor fill = Appearance::instance().isDark() ? AppColor::darkCanvas : AppColor::peach;
  card_->setStyleSheet(
      QStringLiteral("QFrame#userInfoCard { background: %1; border-radius: 16px; }")
          .arg(fill.name()));
  photo_->update();  // a drawn stand-in takes the theme's colours
}

QWidget* usersColumn(QWidget* content) {
  auto* page = new QWidget;
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(0, 0, 0, 0);
  content->setParent(page);
  content->setMaximumWidth(700);
  row->addStretch(1);
  row->addWidget(content, 100);
  row->addStretch(1);
  return page;
}
