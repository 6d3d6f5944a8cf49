#pragma once

#include "view/survey/search_response_screen.h"

// "Advance Search" ("/AdvanceSearchResponseView" {zone, name, pharmacy, spe}):
// the doctors of the zone whose columns hold the texts, searched when the
// screen opens.
class AdvanceSearchResponseView : public SearchResponseScreen {
  Q_OBJECT

 public:
  explicit AdvanceSearchResponseView(QWidget* parent = nullptr);
};
