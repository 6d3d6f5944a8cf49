/*
 * Builds the widgets of a card once and refills them: fill() puts in the values and callbacks of
 * another announcement. The labels, the icons, rows_ and the indexes used in fill() share one
 * order, so a change to one needs the same change to the others. The button handlers look up the
 * stored callbacks at the click, and so act for the announcement filled in last.
 */
#include "view/annoucements/ann_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "control/annucement/ann_getdata_byid.h"
#include "control/annucement/ann_texts.h"
#include "model/design/elevated_buttons.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "view/annoucements/ann_rows.h"
#include "widgets/plain_text.h"

namespace {

// These texts are also the keys of value(), which compares them exactly.
const char* const kAnnCardLabels[] = {"Title",        "Description", "Deadline",
                                      "Directed For", "For",         "Timestamp"};

}  // namespace

AnnCard::AnnCard(QWidget* parent) : CardFrame(parent) {
  setObjectName(QStringLiteral("annCard"));
  setFixedHeight(kHeight);
  auto* column = new QVBoxLayout(this);
  // Inside the card's outline.
  column->setContentsMargins(4, 4, 4, 14);
  column->setSpacing(0);
  banner_ = new PlainLabel(QStringLiteral("This is out of date"), this);
  banner_->setObjectName(QStringLiteral("annBanner"));
  banner_->setAlignment(Qt::AlignCenter);
  banner_->setFixedHeight(28);
  banner_->setStyleSheet(
      QStringLiteral("QLabel { background: #F81100; color: white; border-top-left-radius: 12px;"
                     " border-top-right-radius: 12px; font-weight: bold; }"));
  column->addWidget(banner_);
  auto* rows = new QVBoxLayout;
  rows->setContentsMargins(16, 8, 16, 0);
  rows->setSpacing(2);
  const FontGlyph icons[] = {AnnIcons::title(),    AnnIcons::description(),
                             AnnIcons::deadline(), AnnIcons::directedFor(),
                             AnnIcons::audience(), AnnIcons::timestamp()};
  // The 6 is the length of both the icon and the label arrays and has to change with them.
  for (int i = 0; i < 6; ++i) {
    rows_ << new AnnRow(icons[i], QLatin1String(kAnnCardLabels[i]), false, this);
    rows->addWidget(rows_.last());
  }
  column->addLayout(rows);
  // Takes up the slack of the fixed height, such as the 28 of a hidden banner, so the buttons stay
  // at the bottom.
  column->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(16, 0, 16, 0);
  buttons->setSpacing(12);
  edit_ = new CustomElevatedButton(
      QStringLiteral("Edit"),
      [this] {
        // Empty until the first fill(), and calling an empty std::function would throw.
        if (onEdit_) {
          onEdit_();
        }
      },
      this);
  edit_->setObjectName(QStringLiteral("annEdit"));
  delete_ = new CustomElevatedButtonRed(
      QStringLiteral("Delete"),
      [this] {
        if (onDelete_) {
          onDelete_();
        }
      },
      this);
  delete_->setObjectName(QStringLiteral("annDelete"));
  buttons->addStretch();
  buttons->addWidget(edit_);
  buttons->addWidget(delete_);
  column->addLayout(buttons);
  // Only the rows are restyled here; the banner has fixed colours from its own style sheet.
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] {
    for (AnnRow* row : rows_) {
      row->restyle();
    }
  });
}

void AnnCard::fill(const QJsonObject& row,
                   std::function<void()> onEdit,
                   std::function<void()> onDelete) {
  using AnnTexts::member;
  for (AnnRow* each : rows_) {
    each->restyle();
  }
  // A missing deadline becomes an empty text for the date check, while the row below shows "No
  // deadline" for it.
  const QString deadline = member(row, "ann_deadline").value_or(QString());
  banner_->setVisible(AnnTexts::isOutOfDate(deadline));
  rows_[0]->setValue(member(row, "ann_title").value_or(QStringLiteral("No Title")));
  rows_[1]->setValue(member(row, "ann_description").value_or(QStringLiteral("No description.")));
  rows_[2]->setValue(member(row, "ann_deadline").value_or(QStringLiteral("No deadline")));
  rows_[3]->setValue(member(row, "ann_select").value_or(QString()));
  // Passes the optional on as it is, so cleanAnnFor() itself deals with a missing member.
  rows_[4]->setValue(AnnGetdataByid::cleanAnnFor(member(row, "ann_for")));
  rows_[5]->setValue(member(row, "ann_timestamp").value_or(QString()));
  // Makes the title shown readable through QObject::property(), without knowing this class.
  setProperty("annTitle", rows_[0]->value());
  onEdit_ = std::move(onEdit);
  onDelete_ = std::move(onDelete);
}

// Asks for the banner's own flag. isVisible() would also be false while the card or its window is
// not on screen.
bool AnnCard::showsBanner() const {
  return !banner_->isHidden();
}

// "Deadline" matches index 2 and returns the value of the third row; an unknown label gives a null
// string.
QString AnnCard::value(const QString& label) const {
  for (int i = 0; i < rows_.size(); ++i) {
    if (label == QLatin1String(kAnnCardLabels[i])) {
      return rows_[i]->value();
    }
  }
  return {};
}
