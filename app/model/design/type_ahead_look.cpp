/*
 * Fills the suggestion list's colours and fonts, and its doctor rows, from the current state. The
 * look is a snapshot of the theme, so it has to be fetched again after a theme change.
 */
#include "type_ahead_look.h"

#include "model/db/doctor_fields.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"

TypeAheadPopup::Look typeAheadLook() {
  // Fields not set below keep the defaults of Look.
  TypeAheadPopup::Look look;
  look.background = Appearance::instance().isDark() ? AppColor::darkCanvas : QColor(Qt::white);
  const TextStyle title = fontStyle16TextField();
  look.font = title.font;
  look.text = title.color;
  const TextStyle subtitle = fontStyle15Grey();
  look.subtitleFont = subtitle.font;
  look.subtitleText = subtitle.color;
  look.selection = AppColor::peach;
  return look;
}

TypeAheadRow doctorSuggestion(const DoctorFields* doctor) {
  return doctor ? TypeAheadRow{storedText(doctor->surveyName()), storedText(doctor->surveyPharmacy()),
                               storedText(doctor->surveyRegion())}
                : TypeAheadRow{};
}
