#pragma once

#include "state/screen.h"

class NameWidget;

// "/AnalysisByName" (none or {zone}): the representatives of a zone, or of
// the leader's own zones under "Data Analysis", under the app bar with that
// title and a back arrow. A tap opens that person's analysis,
// "/AnalysisDetailsView" {id, name}.
class AnalysisByName : public Screen {
  Q_OBJECT

 public:
  explicit AnalysisByName(QWidget* parent = nullptr);

  NameWidget* names() const { return names_; }

 private:
  NameWidget* names_ = nullptr;
};
