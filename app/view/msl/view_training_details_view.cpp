/*
 * Builds a scrolling page of summary cards, one for each row the controller holds. The constructor
 * takes the title from the navigation arguments, sets up the scroll area with an empty column and
 * calls refresh(), which throws away the old cards and makes new ones from the rows. Each text
 * line stores its content in a dynamic property, and linesOf() reads a card back through that
 * property instead of through its labels. A card's button passes its row number to the controller,
 * so a card is valid only for the rows it was built from.
 */
#include "view/msl/view_training_details_view.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "control/msl/training_summary.h"
#include "control/msl/view_training_details_con.h"
#include "model/design/card_frame.h"
#include "model/design/elevated_buttons.h"
#include "model/function/handling_widget.h"
#include "model/theme/apptextstyle.h"
#include "state/navigator.h"
#include "state/services.h"
#include "view/msl/msl_form_parts.h"
#include "widgets/plain_text.h"

namespace {

// The width is an upper limit for a card. The gap serves twice: between two cards and between the
// blocks inside one.
constexpr int kSummaryWidth = 700;
constexpr int kSummaryGap = 12;

// One line of a card: `lead` in the plain style, then `value` in bold; either
// may be empty. The whole line is kept in the property "summaryLine".
QWidget* summaryLine(const QString& lead, const QString& value, QWidget* parent) {
  auto* line = new QWidget(parent);
  // Set on the line and not on its labels, so that linesOf() finds each line once: lead "Zone: "
  // with value "North" is kept as "Zone: North".
  line->setProperty("summaryLine", lead + value);
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 2, 0, 2);
  row->setSpacing(0);
  if (!lead.isEmpty()) {
    auto* label = new PlainLabel(lead, line);
    fontStyle15().applyTo(label);
    row->addWidget(label);
  }
  if (!value.isEmpty()) {
    // Right after the lead, also for a value in Arabic.
    auto* label = new PlainLabel(value, line);
    // AlignLeft alone is mirrored for right-to-left text; AlignAbsolute keeps it on the left.
    label->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
    fontStyle15Bold().applyTo(label);
    row->addWidget(label);
  }
  // Takes up the spare width, which would otherwise be shared out between the labels and pull the
  // value away from its lead.
  row->addStretch();
  return line;
}

// A plain line that wraps: the unique items, a count.
QWidget* summaryText(const QString& text, QWidget* parent) {
  auto* label = new PlainLabel(text, parent);
  label->setProperty("summaryLine", text);
  label->setWordWrap(true);
  label->setContentsMargins(0, 2, 0, 2);
  fontStyle15().applyTo(label);
  return label;
}

// A text counted 3 times gives a line ending in ": 3 times". An empty list adds nothing, so the
// heading above it then stands alone.
void addCounts(QVBoxLayout* column, const QList<TextCount>& counts, QWidget* parent) {
  for (const TextCount& each : counts) {
    column->addWidget(summaryText(
        each.text + QStringLiteral(": ") + QString::number(each.count) + QStringLiteral(" times"),
        parent));
  }
}

}  // namespace

ViewTrainingDetailsView::ViewTrainingDetailsView(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("ViewTrainingDetailsView"));
  // Read while the screen is being built; arguments without a "name" give an empty title.
  const QString name = Navigator::arguments().toMap().value(QStringLiteral("name")).toString();
  controller_ = Services::instance().put(std::make_shared<ViewTrainingDetailsCon>());
  follow(controller_);
  QVBoxLayout* layout = mslScreenColumn(this, name, true);

  auto* area = new QScrollArea;
  area->setObjectName(QStringLiteral("trainingSummary"));
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->viewport()->setAutoFillBackground(false);
  auto* page = new QWidget;
  page->setAutoFillBackground(false);
  column_ = new QVBoxLayout(page);
  column_->setContentsMargins(8, 8, 8, 16);
  column_->setSpacing(kSummaryGap);
  // Stays the last item of the column: it pushes the cards to the top when they do not fill the
  // height.
  column_->addStretch(1);
  area->setWidget(page);
  handling_ = new HandlingWidget(controller_->status, area, this);
  layout->addWidget(handling_, 1);
  refresh();
}

// `row` is not checked here; refresh() passes only indexes within the rows.
QWidget* ViewTrainingDetailsView::summaryCard(int row, QWidget* parent) {
  const TrainingSummary& summary = controller_->rows[row];
  auto* holder = new QWidget(parent);
  auto* centre = new QHBoxLayout(holder);
  centre->setContentsMargins(0, 0, 0, 0);
  auto* card = new CardFrame(holder);
  card->setObjectName(QStringLiteral("traineeSummary"));
  card->setMaximumWidth(kSummaryWidth);
  // The card takes the width first, up to its maximum, and the two stretches share the rest: in a
  // holder 1000 wide the card gets 700 and about 150 stay free on each side, while in one 500 wide
  // it fills the whole width.
  centre->addStretch();
  centre->addWidget(card, 1);
  centre->addStretch();

  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(20, 16, 20, 16);
  column->setSpacing(0);
  column->addWidget(summaryLine(QStringLiteral("Name: "), summary.text("training_name"), card));
  column->addWidget(summaryLine(QStringLiteral("Zone: "), summary.text("training_zone"), card));
  column->addWidget(
      summaryLine(QStringLiteral("Last Training At "), summary.text("training_date"), card));
  column->addSpacing(kSummaryGap);
  // The empty lead makes this a heading, all in bold.
  column->addWidget(summaryLine({}, QStringLiteral("Items Training:"), card));
  column->addWidget(summaryText(summary.uniqueConcatenatedItem, card));
  column->addSpacing(kSummaryGap);
  column->addWidget(summaryLine({}, QStringLiteral("Item Training Counts:"), card));
  addCounts(column, summary.itemCounts, card);
  column->addSpacing(kSummaryGap);
  column->addWidget(summaryLine({}, QStringLiteral("Type Of Training:"), card));
  addCounts(column, summary.typeCounts, card);
  column->addSpacing(kSummaryGap);
  column->addWidget(summaryLine({}, QStringLiteral("Evaluation Average:"), card));
  column->addWidget(summaryText(averageEvaluationLine(summary.averageEvaluation), card));
  column->addSpacing(kSummaryGap);
  // The handler holds its own share of the controller and the row number, not the summary, whose
  // reference is meant only for the building of this card.
  auto controller = controller_;
  auto* details = new CustomElevatedButton(
      QStringLiteral("Show the Details"), [controller, row] { controller->showDetails(row); },
      card);
  details->setObjectName(QStringLiteral("showTrainingDetails"));
  column->addWidget(details, 0, Qt::AlignHCenter);
  return holder;
}

QStringList ViewTrainingDetailsView::linesOf(const QWidget* card) {
  QStringList lines;
  // Children come in the order of their creation, and summaryCard() creates the lines from top to
  // bottom, so the result reads like the card. The labels within a line lack the property and are
  // passed over.
  for (const QWidget* each : card->findChildren<QWidget*>()) {
    if (each->property("summaryLine").isValid()) {
      lines << each->property("summaryLine").toString();
    }
  }
  return lines;
}

void ViewTrainingDetailsView::refresh() {
  // Made again at every refresh (the load, a theme switch): a handful of rows.
  for (QWidget* card : cards_) {
    // Deleting a card also takes it out of the layout at once, so only the stretch is left when
    // the new cards go in from index 0.
    delete card;
  }
  cards_.clear();
  QWidget* page = column_->parentWidget();
  for (int row = 0; row < controller_->rows.size(); ++row) {
    QWidget* card = summaryCard(row, page);
    // Inserting at `row` rather than appending keeps the stretch behind the cards.
    column_->insertWidget(row, card);
    cards_ << card;
  }
  handling_->setStatusRequest(controller_->status);
}
