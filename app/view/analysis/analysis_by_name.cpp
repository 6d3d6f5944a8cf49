/*
 * Fills the screen with one NameWidget, which is given "/AnalysisDetailsView" twice with an empty
 * optional between and belongs to the screen as its child.
 */
#include "view/analysis/analysis_by_name.h"

#include <QVBoxLayout>

#include "view/report/name_widget.h"

AnalysisByName::AnalysisByName(QWidget* parent) : Screen(parent) {
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  names_ = new NameWidget(QStringLiteral("/AnalysisDetailsView"), std::nullopt,
                          QStringLiteral("/AnalysisDetailsView"), this);
  layout->addWidget(names_);
}
