#pragma once

#include <functional>

#include "widgets/card_list.h"

class FeedbackAttachments;
class FeedbackCard;
class HandlingWidget;
class QWidget;

// What both feedback lists put on their screen: the status view over a card
// list whose cards are each as high as their texts, and the add button
// docked at the bottom centre, which runs `onAdd`. The progress of a running
// download is redrawn on the busy cards in view as it moves.
struct FeedbackListFrame {
  HandlingWidget* status = nullptr;
  CardList* list = nullptr;
  QWidget* add = nullptr;
};

// `measure`, a card like those `build` makes, is kept hidden on `screen`: the
// rows take the heights it takes when `fill` makes it show them.
FeedbackListFrame buildFeedbackListFrame(QWidget* screen,
                                         FeedbackCard* measure,
                                         CardList::Build build,
                                         CardList::Fill fill,
                                         FeedbackAttachments& attachments,
                                         std::function<void()> onAdd);

// The "Liked By" dialog over the like list `likeBy` (names joined by ","): a
// name a line, aligned to the right; "No Likes Yet" when it is empty. A tap
// outside closes it.
void showLikedBy(const QString& likeBy);
