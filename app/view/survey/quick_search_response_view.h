#pragma once

#include "view/survey/search_response_screen.h"

// "Quick Search" ("/QuickSearchResponseView" {Quickname}): the doctors of the
// user's zones whose name or pharmacy holds the text, searched when the
// screen opens.
class QuickSearchResponseView : public SearchResponseScreen {
  Q_OBJECT

 public:
  explicit QuickSearchResponseView(QWidget* parent = nullptr);
};
