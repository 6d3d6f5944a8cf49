#include "view/report/survey_list.h"

#include <QVBoxLayout>

#include "model/design/list_rows.h"

SurveyList::SurveyList(QWidget* parent) : QScrollArea(parent) {
  setObjectName(QStringLiteral("surveyList"));
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  setRows({}, {});
}

void SurveyList::setRows(const QStringList& titles, std::function<void(int)> onTap) {
  if (column_ && titles == titles_) {
    return;
  }
  titles_ = titles;
  // The old rows may be running the tap that led here: let them go later.
  if (QWidget* old = takeWidget()) {
    old->hide();
    old->deleteLater();
  }
  column_ = new QWidget;
  column_->setAutoFillBackground(false);
  auto* rows = new QVBoxLayout(column_);
  rows->setContentsMargins(0, 8, 0, 8);
  rows->setSpacing(0);
  for (int i = 0; i < titles.size(); ++i) {
    rows->addWidget(new SurveyDesign(
        titles[i],
        [onTap, i] {
          if (onTap) {
            onTap(i);
          }
        },
        column_));
  }
  rows->addStretch();
  setWidget(column_);
  viewport()->setAutoFillBackground(false);
}

StatusSurveyList::StatusSurveyList(QWidget* parent)
    : HandlingWidget(StatusRequest::loading, new SurveyList, parent),
      list_(qobject_cast<SurveyList*>(content())) {}

void StatusSurveyList::setRows(StatusRequest status,
                               const QStringList& titles,
                               std::function<void(int)> onTap) {
  setStatusRequest(status);
  list_->setRows(titles, std::move(onTap));
}
