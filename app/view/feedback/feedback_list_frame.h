#pragma once

#include <functional>

#include "widgets/card_list.h"

class HandlingWidget;
class QWidget;

// What both feedback lists put on their screen: the status view over a card
// list of cards as high as `sample`, and the add button docked at the bottom
// centre, which runs `onAdd`.
struct FeedbackListFrame {
  HandlingWidget* status = nullptr;
  CardList* list = nullptr;
  QWidget* add = nullptr;
};

FeedbackListFrame buildFeedbackListFrame(QWidget* screen,
                                         QWidget* sample,
                                         CardList::Build build,
                                         CardList::Fill fill,
                                         std::function<void()> onAdd);

// The "Liked By" dialog over the like list `likeBy` (names joined by ","): a
// name a line, aligned to the right; "No Likes Yet" when it is empty. A tap
// outside closes it.
void showLikedBy(const QString& likeBy);
