/*
 * Lays out one gallery item as a picture, a name, labelled detail lines and a row of buttons, and
 * can be refilled for another item. showItem() sets the picture address and the texts, while
 * showTexts() sets the texts alone for measuring. Presses leave as signals without an item, so the
 * receiver has to work out which one the card is showing.
 */
#include "view/gallery/gallery_item_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "control/gallery/gallery_rows.h"
#include "model/design/action_buttons.h"
#include "model/design/custome_image.h"
#include "model/design/picture_slot.h"
#include "model/function/upload_address.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "widgets/wrapped_text.h"

namespace {

// Paired by index with kGalleryLineKeys: an entry added to one needs its partner in the other, and
// the loop count in the constructor has to follow.
const char* const kGalleryLineLabels[] = {
    "Scientific name: ", "Description: ", "Added By: ", "Date of upload: "};
const char* const kGalleryLineKeys[] = {"gallery_sci", "gallery_description", "gallery_by",
                                        "gallery_date"};

}  // namespace

GalleryItemCard::GalleryItemCard(QWidget* parent) : TappableCard({}, 8, parent) {
  setObjectName(QStringLiteral("galleryItem"));
  auto* column = new QVBoxLayout(card());
  column->setContentsMargins(0, 0, 0, 10);
  column->setSpacing(4);
  // The slot calls this function to make the picture for an address; it is given one in
  // showItem(), not here.
  picture_ = new PictureSlot(
      [](const QString& address, QWidget* slot) -> NetworkImage* {
        auto* picture = new CustomeImage(address, kPictureHeight, std::nullopt, slot);
        picture->setObjectName(QStringLiteral("galleryPicture"));
        return picture;
      },
      card());
  // The height is fixed so that a card without a picture, as used for measuring, is as high as one
  // that shows it.
  picture_->setFixedHeight(kPictureHeight);
  column->addWidget(picture_);
  auto* texts = new QVBoxLayout;
  texts->setContentsMargins(16, 6, 16, 6);
  texts->setSpacing(4);
  name_ = new WrappedText(card());
  name_->setObjectName(QStringLiteral("galleryName"));
  texts->addWidget(name_);
  // The lines are created in the order of the label and key arrays, as showTexts() finds them by
  // index.
  for (int i = 0; i < 4; ++i) {
    auto* line = new WrappedText(card());
    details_ << line;
    texts->addWidget(line);
  }
  column->addLayout(texts);
  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(8, 4, 8, 0);
  update_ = new ActionButton(
      QStringLiteral("Update File"), [this] { emit updatePressed(); }, AppColor::peach, card());
  update_->setObjectName(QStringLiteral("updateGalleryFile"));
  open_ = new CustomActionButton(
      QStringLiteral("Open File"), [this] { emit openPressed(); }, AppColor::peach, card());
  open_->setObjectName(QStringLiteral("openGalleryFile"));
  delete_ = new ActionButton(
      QStringLiteral("Delete File"), [this] { emit deletePressed(); }, AppColor::red, card());
  delete_->setObjectName(QStringLiteral("deleteGalleryFile"));
  // Spread evenly over the width, whichever of them show.
  buttons->addStretch();
  // One stretch stands before the first button and one after each. A hidden button takes no width
  // but its stretch stays: with only "Open File" showing, two stretches lie on either side and it
  // is centred.
  for (QPushButton* button : {update_, open_, delete_}) {
    buttons->addWidget(button);
    buttons->addStretch();
  }
  column->addLayout(buttons);
  restyle();
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] { restyle(); });
}

void GalleryItemCard::showItem(const QJsonObject& item) {
  picture_->setAddress(
      uploadAddress(QStringLiteral("gallery"), galleryText(item, "gallery_image")));
  showTexts(item);
}

// Each detail line is its label followed by the item's value, so a gallery_sci of "Ibuprofen"
// reads "Scientific name: Ibuprofen". Every line is set on each call, so nothing of the previous
// item remains.
void GalleryItemCard::showTexts(const QJsonObject& item) {
  name_->setText(galleryText(item, "gallery_name"));
  for (int i = 0; i < details_.size(); ++i) {
    details_[i]->setText(QLatin1String(kGalleryLineLabels[i]) +
                         galleryText(item, kGalleryLineKeys[i]));
  }
}

// Read back from the widgets, so the result reflects the last showTexts() or showItem() call.
QStringList GalleryItemCard::lines() const {
  QStringList texts{name_->text()};
  for (const WrappedText* line : details_) {
    texts << line->text();
  }
  return texts;
}

QString GalleryItemCard::pictureAddress() const {
  return picture_->address();
}

// Sets the styles again on the existing labels; the texts stay as they are.
void GalleryItemCard::restyle() {
  fontStyle20w500().applyTo(name_);
  for (WrappedText* line : details_) {
    fontStyle15().applyTo(line);
  }
}
