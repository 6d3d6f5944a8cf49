/*
 * Turns the announcement handed over as the route's argument into five labelled rows. The
 * constructor keeps the map, converts it to a JSON object for the AnnTexts helpers and fills the
 * rows in the order of the label table. The texts stay as they are from then on: refresh() only
 * restyles the rows, and value() looks one up through the same table.
 */
#include "view/annoucements/announcement_details_page.h"

#include <QJsonObject>
#include <QScrollArea>
#include <QVBoxLayout>

#include "control/annucement/ann_texts.h"
#include "model/design/card_frame.h"
#include "model/design/card_page.h"
#include "model/design/my_app_bar.h"
#include "state/navigator.h"
#include "view/annoucements/ann_rows.h"

namespace {

// The icons and values in the constructor follow this order, and value() uses the index as the row
// number. A new label needs an entry in both arrays at the same position and a higher loop bound.
const char* const kAnnDetailLabels[] = {"Description", "Deadline", "Directed For", "For", "By"};

}  // namespace

AnnouncementDetailsPage::AnnouncementDetailsPage(QWidget* parent)
    : Screen(parent), announcement_(Navigator::arguments().toMap()) {
  setObjectName(QStringLiteral("AnnouncementDetailsPage"));
  setAutoFillBackground(true);
  using AnnTexts::member;
  const QJsonObject row = QJsonObject::fromVariantMap(announcement_);
  QVBoxLayout* layout =
      appBarColumn(this, member(row, "ann_title").value_or(QStringLiteral("Announcement")), true);
  auto* scroll = new CardPage(this);
  CardFrame* card = scroll->card();
  QVBoxLayout* rows = scroll->column();
  rows->setSpacing(6);
  const FontGlyph icons[] = {AnnIcons::description(), AnnIcons::deadline(), AnnIcons::directedFor(),
                             AnnIcons::audience(), AnnIcons::author()};
  // The rows wrap, so the line break in the last value shows: "Admin" and "10:30" give "Admin"
  // with "at 10:30" below it.
  const QString values[] = {
      member(row, "ann_description").value_or(QStringLiteral("No description.")),
      member(row, "ann_deadline").value_or(QStringLiteral("No deadline")),
      member(row, "ann_select").value_or(QString()), AnnTexts::cleanAnnFor(member(row, "ann_for")),
      member(row, "ann_by").value_or(QString()) + QStringLiteral("\nat ") +
          member(row, "ann_timestamp").value_or(QString())};
  for (int i = 0; i < 5; ++i) {
    rows_ << new AnnRow(icons[i], QLatin1String(kAnnDetailLabels[i]), true, card);
    rows_.last()->setValue(values[i]);
    rows->addWidget(rows_.last());
  }
  layout->addWidget(scroll, 1);
}

void AnnouncementDetailsPage::refresh() {
  for (AnnRow* row : rows_) {
    row->restyle();
  }
}

// The comparison is exact and case-sensitive: "Deadline" matches index 1 and returns the text of
// rows_[1], while an unknown label gives an empty string.
QString AnnouncementDetailsPage::value(const QString& label) const {
  for (int i = 0; i < rows_.size(); ++i) {
    if (label == QLatin1String(kAnnDetailLabels[i])) {
      return rows_[i]->value();
    }
  }
  return {};
}
