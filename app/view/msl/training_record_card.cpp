/*
 * Lays out one training as a column of label-and-value lines on a tappable card, with optional
 * buttons below. The constructor creates the lines once with empty values, and showTraining() then
 * only swaps the texts, so a card can be reused for another training. Labels and values sit in two
 * parallel lists, matched by position. The buttons emit signals and carry no training, which
 * leaves it to the receiver to find out which one the card shows.
 */
#include "view/msl/training_record_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "model/class/training_data_model.h"
#include "model/design/elevated_buttons.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "widgets/elided_label.h"

namespace {

// The order here must match the order of the values in showTraining(), as nothing but the position
// ties a label to its value.
const char* const kTrainingLineLabels[] = {"Date of Training", "Items", "Type of Training",
                                           "Role Play Evaluation", "Trainer By"};

}  // namespace

TrainingRecordCard::TrainingRecordCard(bool withButtons, QWidget* parent)
    : TappableCard({}, 8, parent) {
  setObjectName(QStringLiteral("trainingRecord"));
  auto* column = new QVBoxLayout(card());
  column->setContentsMargins(0, 6, 0, 8);
  column->setSpacing(0);
  for (const char* text : kTrainingLineLabels) {
    auto* line = new QWidget(card());
    auto* texts = new QVBoxLayout(line);
    texts->setContentsMargins(16, 5, 16, 5);
    texts->setSpacing(2);
    auto* label = new QLabel(QString::fromLatin1(text), line);
    label->setTextFormat(Qt::PlainText);
    auto* value = new ElidedLabel(QString(), line);
    texts->addWidget(label);
    texts->addWidget(value);
    labels_ << label;
    values_ << value;
    column->addWidget(line);
  }
  if (withButtons) {
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 8, 16, 0);
    buttons->setSpacing(16);
    // `edit_` and `delete_` stay null when the card is made without buttons.
    edit_ = new CustomElevatedButton(
        QStringLiteral("Edit"), [this] { emit editPressed(); }, card());
    edit_->setObjectName(QStringLiteral("editTraining"));
    delete_ = new CustomElevatedButtonRed(
        QStringLiteral("Delete"), [this] { emit deletePressed(); }, card());
    delete_->setObjectName(QStringLiteral("deleteTraining"));
    buttons->addStretch();
    buttons->addWidget(edit_);
    buttons->addWidget(delete_);
    buttons->addStretch();
    column->addLayout(buttons);
  }
  // The signal reports only later switches, so the first styling is done by hand.
  restyle();
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] { restyle(); });
}

void TrainingRecordCard::showTraining(const TrainingDataModel& training) {
  const QString shown[] = {training.trainingDate, training.trainingProduct, training.trainingType,
                           QString::number(training.trainingEvaluation), training.trainingTrainer};
  // There is one value label per entry of kTrainingLineLabels, so a new label needs a new entry in
  // `shown` as well; otherwise this loop would read past the end of the array.
  for (int i = 0; i < values_.size(); ++i) {
    values_[i]->setFullText(shown[i]);
  }
}

// Takes the full text of a value, not the shortened one on screen: the second line reads "Items: "
// and then the whole product text, however narrow the card.
QStringList TrainingRecordCard::lines() const {
  QStringList texts;
  for (int i = 0; i < labels_.size(); ++i) {
    texts << labels_[i]->text() + QStringLiteral(": ") + values_[i]->fullText();
  }
  return texts;
}

// The styles are fetched anew on each call, so that they come from the theme now in effect; the
// label colour is set on a local copy.
void TrainingRecordCard::restyle() {
  TextStyle label = fontStyle13W500();
  label.color = AppTheme::current().titleLarge;
  for (QLabel* each : labels_) {
    label.applyTo(each);
  }
  for (ElidedLabel* each : values_) {
    fontStyle18().applyTo(each);
  }
  update();
}
