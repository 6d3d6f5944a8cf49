/*
 * Assembles the common frame of a feedback list screen: a card list inside a status view that
 * starts as loading, with a floating add button above it. Row heights come from a hidden measuring
 * card, and download progress is written straight into the cards concerned. A separate function
 * shows who liked a record.
 */
#include "view/feedback/feedback_list_frame.h"

#include <QVBoxLayout>

#include "control/feedback/feedback_attachments.h"
#include "model/design/dialogs.h"
#include "model/design/floating_buttons.h"
#include "model/design/floating_place.h"
#include "model/function/handling_widget.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptextstyle.h"
#include "view/feedback/feedback_card.h"
#include "widgets/plain_text.h"

// The cards that build makes must be FeedbackCards, since they are cast without a check.
// attachments is captured by reference and has to outlive the list's listener.
FeedbackListFrame buildFeedbackListFrame(QWidget* screen,
                                         FeedbackCard* measure,
                                         CardList::Build build,
                                         CardList::Fill fill,
                                         FeedbackAttachments& attachments,
                                         std::function<void()> onAdd) {
  FeedbackListFrame frame;
  screen->setAutoFillBackground(true);
  auto* column = new QVBoxLayout(screen);
  column->setContentsMargins(0, 0, 0, 0);
  measure->setParent(screen);
  measure->hide();
  CardList::Layout look;
  // A download's figures are not among the lines: they take the same room
  // whatever they say.
  look.rowHeightOf = measuredRowHeights(measure, [fill](QWidget* card, int row) {
    fill(card, row);
    return static_cast<FeedbackCard*>(card)->lines().join(QChar(0x1F));
  });
  look.spacing = 6;
  // The docked add button's room under the last card is the list's own.
  look.margins = QMargins(8, 8, 8, 8);
  frame.list = new CardList(look, std::move(build), std::move(fill));
  frame.list->setObjectName(QStringLiteral("feedbackList"));
  frame.status = new HandlingWidget(StatusRequest::loading, frame.list, screen);
  column->addWidget(frame.status, 1);
  CardList* list = frame.list;
  attachments.downloadProgress.listen(list, [list, &attachments](const double&) {
    const QString text = attachments.progressText();
    const auto [first, last] = list->rowsWithCards();
    // Both ends are inclusive, and a negative first row skips the loop. Only busy cards are
    // written to, so the figures move without a refill.
    for (int row = first; row >= 0 && row <= last; ++row) {
      auto* card = static_cast<FeedbackCard*>(list->cardForRow(row));
      if (card && card->attachmentBusy()) {
        card->setProgressText(text);
      }
    }
  });
  auto* add = new CustomFloatingButton(
      {.tooltip = QString(), .icon = AppIcons::plus(), .onPressed = std::move(onAdd)}, screen);
  add->setObjectName(QStringLiteral("addFeedback"));
  floatAtBottomCentre(add);
  frame.add = add;
  return frame;
}

void showLikedBy(const QString& likeBy) {
  // "Ana,Omar" becomes two lines. replace() edits in place, so it works on a copy of the argument.
  const QString text = likeBy.isEmpty()
                           ? QStringLiteral("No Likes Yet")
                           : QString(likeBy).replace(QLatin1Char(','), QLatin1Char('\n'));
  // The text is captured by value, so the builder does not depend on this function's locals.
  dialogWithBody(DialogType::noHeader, QStringLiteral("Liked By"), QString(), [text] {
    auto* names = new PlainLabel;
    names->setObjectName(QStringLiteral("likedByNames"));
    names->setText(text);
    // Right whatever the script of the names.
    names->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    names->setWordWrap(true);
    fontStyle15().applyTo(names);
    return names;
  });
}
