/*
 * Lays out one reusable product card and refills it in place. The constructor creates the widgets
 * once, with empty texts and a picture slot; showProduct() then replaces the texts and the picture
 * address. restyle() applies the bold font and the arrow colour, at construction and again on each
 * theme change.
 */
#include "view/items/product_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "model/class/items_model.h"
#include "model/design/custome_image.h"
#include "model/design/picture_slot.h"
#include "model/function/upload_address.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "widgets/elided_label.h"

namespace {

// With the row's margins of 6 above and below, a picture 80 high needs 92 of the 100 in kHeight,
// which leaves 8 for the surrounding card.
constexpr int kProductPictureHeight = 80;
constexpr int kProductPictureWidth = 60;

}  // namespace

ProductCard::ProductCard(QWidget* parent) : TappableCard({}, 8, parent) {
  setObjectName(QStringLiteral("productCard"));
  setTapLook(true);
  auto* row = new QHBoxLayout(card());
  row->setContentsMargins(16, 6, 16, 6);
  row->setSpacing(16);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  title_ = new ElidedLabel(QString(), card());
  title_->setObjectName(QStringLiteral("productTitle"));
  title_->setAlignment(Qt::AlignCenter);
  price_ = new ElidedLabel(QString(), card());
  price_->setObjectName(QStringLiteral("productPrice"));
  price_->setAlignment(Qt::AlignCenter);
  // The equal stretches before and after the two labels keep them centred vertically as a pair.
  texts->addStretch();
  texts->addWidget(title_);
  texts->addWidget(price_);
  texts->addStretch();
  arrow_ = new QLabel(card());
  slot_ = new PictureSlot(
      [](const QString& address, QWidget* parent) -> NetworkImage* {
        auto* picture =
            new CustomeImageCircular(address, kProductPictureHeight, kProductPictureWidth, parent);
        picture->setObjectName(QStringLiteral("productPicture"));
        return picture;
      },
      card());
  // The fixed size reserves the picture's place, so the texts do not shift with what the slot
  // holds.
  slot_->setFixedSize(kProductPictureWidth, kProductPictureHeight);
  row->addWidget(slot_);
  row->addLayout(texts, 1);
  row->addWidget(arrow_);
  restyle();
  // Appearance is a shared instance and can outlive a card; with `this` as context, Qt drops the
  // connection when the card is destroyed.
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] { restyle(); });
}

// Sets every text even when its value is missing, because the card may still show another product
// and would otherwise keep that one's price or title. A trade name "Abc" with the dose "5 mg"
// gives "Abc 5 mg".
void ProductCard::showProduct(const ItemsModel& item) {
  title_->setFullText(item.proTrade.value_or(QString()) + QLatin1Char(' ') +
                      item.proDose.value_or(QString()));
  price_->setFullText(item.proPrice.value_or(QString()));
  const QString address =
      uploadAddress(QStringLiteral("products"), item.proImage.value_or(QString()));
  slot_->setAddress(address);
}

QString ProductCard::titleText() const {
  return title_->fullText();
}

QString ProductCard::pictureAddress() const {
  return slot_->address();
}

QString ProductCard::priceText() const {
  return price_->fullText();
}

void ProductCard::restyle() {
  TextStyle bold = fontStyleDefaultBold();
  bold.applyTo(title_);
  bold.applyTo(price_);
  const QColor mark = AppTheme::current().onSurface;
  // The arrow is a pixmap drawn in one fixed colour, so it has to be drawn anew when the theme's
  // onSurface colour changes.
  arrow_->setPixmap(glyphPixmap(AppIcons::chevronRight(), mark, 18, devicePixelRatioF()));
}
