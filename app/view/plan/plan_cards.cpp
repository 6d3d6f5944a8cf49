/*
 * Builds the two cards that show a calendar plan, one with an edit button and one with a zone
 * label. Both constructors keep one order: create the widgets with empty texts, let restyle() set
 * fonts and colours, let setPlan() fill in the plan, then connect themeChanged to restyle().
 * setPlan() touches only contents and restyle() only looks, so a card can be refilled or
 * recoloured without being rebuilt. The icon of the edit button comes from a cache shared by the
 * cards.
 */
#include "view/plan/plan_cards.h"

#include <QHBoxLayout>
#include <QHash>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/function/date_text.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "widgets/elided_label.h"

namespace {

constexpr int kPlanEditIcon = 22;

// The edit icon in a colour, drawn once: cards are built at every scroll.
QIcon editIcon(const QColor& color) {
  // Keyed by the colour with its alpha, so a light and a dark title colour each get an entry of
  // their own. Entries are not removed.
  static QHash<QRgb, QIcon> drawn;
  auto found = drawn.find(color.rgba());
  if (found == drawn.end()) {
    found = drawn.insert(color.rgba(), glyphIcon(AppIcons::penToSquare(), color, kPlanEditIcon));
  }
  return *found;
}

ElidedLabel* planLine(const QString& text, const char* name, bool rightToLeft, QWidget* parent) {
  auto* line = new ElidedLabel(text, parent);
  line->setObjectName(QString::fromLatin1(name));
  if (rightToLeft) {
    line->setLayoutDirection(Qt::RightToLeft);
    line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  return line;
}

// The texts' column: a title above a subtitle, centred in the card's height.
QVBoxLayout* planTexts(QHBoxLayout* row) {
  // Only the upper stretch is added here. The caller must add a second one after its labels, or
  // they sink to the bottom of the card.
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  texts->addStretch(1);
  row->addLayout(texts, 1);
  return texts;
}

}  // namespace

PlanCard::PlanCard(const CalendarAppointment& plan, Edit onEdit, QWidget* parent)
    : CardFrame(parent) {
  setObjectName(QStringLiteral("planCard"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 8, 18, 8);
  row->setSpacing(12);
  edit_ = new QToolButton(this);
  edit_->setObjectName(QStringLiteral("planEdit"));
  edit_->setToolTip(tr("Edit"));
  edit_->setAutoRaise(true);
  edit_->setCursor(Qt::PointingHandCursor);
  edit_->setIconSize(QSize(kPlanEditIcon, kPlanEditIcon));
  // 22 + 18 gives a square of 40 px, so 9 px stay free on each side of the icon.
  edit_->setFixedSize(kPlanEditIcon + 18, kPlanEditIcon + 18);
  // plan_ is read at the click and not captured here, so after a refill the callback gets the plan
  // now shown. With an empty onEdit a click does nothing.
  connect(edit_, &QToolButton::clicked, this, [this, onEdit = std::move(onEdit)] {
    if (onEdit) {
      // A copy: the edit may refill this card.
      onEdit(CalendarAppointment(plan_));
    }
  });
  row->addWidget(edit_);
  QVBoxLayout* texts = planTexts(row);
  title_ = planLine({}, "planTitle", true, this);
  subtitle_ = planLine({}, "planSubtitle", false, this);
  texts->addWidget(title_);
  texts->addWidget(subtitle_);
  texts->addStretch(1);
  // Must come after the button and both labels are created, since restyle() uses them without a
  // null check.
  restyle();
  setPlan(plan);
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] { restyle(); });
}

void PlanCard::setPlan(const CalendarAppointment& plan) {
  plan_ = plan;
  setProperty("planId", plan.id);
  title_->setFullText(plan.notes);
  subtitle_->setFullText(dateText(plan.start.date()));
}

void PlanCard::restyle() {
  const TextStyle title = fontStyle15Bold();
  title.applyTo(title_);
  fontStyle15Grey().applyTo(subtitle_);
  // The icon takes the title's colour, so it has to be fetched again whenever the style changes.
  edit_->setIcon(editIcon(title.color));
}

TeamPlanCard::TeamPlanCard(const CalendarAppointment& plan, QWidget* parent) : CardFrame(parent) {
  setObjectName(QStringLiteral("teamPlanCard"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 8, 18, 8);
  row->setSpacing(12);
  zone_ = planLine({}, "planZone", false, this);
  zone_->setFixedWidth(120);
  row->addWidget(zone_);
  QVBoxLayout* texts = planTexts(row);
  title_ = planLine({}, "planTitle", true, this);
  subtitle_ = planLine({}, "planSubtitle", true, this);
  texts->addWidget(title_);
  texts->addWidget(subtitle_);
  texts->addStretch(1);
  restyle();
  setPlan(plan);
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] { restyle(); });
}

void TeamPlanCard::setPlan(const CalendarAppointment& plan) {
  // No copy of the plan is kept: beyond the three texts, only its id stays on the card, as a
  // dynamic property.
  setProperty("planId", plan.id);
  zone_->setFullText(plan.location);
  title_->setFullText(plan.subject);
  subtitle_->setFullText(plan.notes);
}

void TeamPlanCard::restyle() {
  TextStyle zone = fontStyle15();
  // Changes this local copy only, so the other users of the style keep their size.
  zone.font.setPixelSize(14);
  zone.applyTo(zone_);
  fontStyle15Bold().applyTo(title_);
  fontStyle15Grey().applyTo(subtitle_);
}
