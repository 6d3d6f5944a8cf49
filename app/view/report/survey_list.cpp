#include "view/report/survey_list.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QVBoxLayout>
#include <memory>

#include "model/design/list_rows.h"

SurveyList::SurveyList(QWidget* parent) : QScrollArea(parent) {
  setObjectName(QStringLiteral("surveyList"));
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  column_ = new QWidget;
  column_->setAutoFillBackground(false);
  auto* rows = new QVBoxLayout(column_);
  rows->setContentsMargins(0, 8, 0, 8);
  rows->setSpacing(0);
  rows->addStretch();
  setWidget(column_);
  viewport()->setAutoFillBackground(false);
}

void SurveyList::setRows(const QStringList& titles, std::function<void(int)> onTap) {
  onTap_ = std::move(onTap);
  if (titles == titles_) {
    return;
  }
  titles_ = titles;
  // Rows are kept, hidden, when a title goes and shown again when it comes
  // back: a filter keystroke over a long list moves rows instead of building
  // them, and a row whose tap led here is never deleted under it.
  auto* rows = static_cast<QVBoxLayout*>(column_->layout());
  // Emptied from the end: removing row by row searches the layout each time.
  while (rows->count() > 0) {
    delete rows->takeAt(rows->count() - 1);
  }
  QHash<QString, int> used;
  QList<SurveyDesign*> next;
  next.reserve(titles.size());
  for (const QString& title : titles) {
    QList<SurveyDesign*>& same = rows_[title];
    int& taken = used[title];
    if (taken == same.size()) {
      same.append(makeRow(title));
    }
    next << same[taken++];
    rows->addWidget(next.last());
  }
  rows->addStretch();
  const QSet<SurveyDesign*> kept(next.cbegin(), next.cend());
  for (SurveyDesign* row : shown_) {
    if (!kept.contains(row)) {
      row->hide();
    }
  }
  for (SurveyDesign* row : next) {
    row->show();
  }
  shown_ = std::move(next);
}

SurveyDesign* SurveyList::makeRow(const QString& title) {
  auto self = std::make_shared<QPointer<SurveyDesign>>();
  auto* row = new SurveyDesign(
      title,
      [this, self] {
        const qsizetype at = shown_.indexOf(self->data());
        if (at >= 0 && onTap_) {
          onTap_(static_cast<int>(at));
        }
      },
      column_);
  *self = row;
  return row;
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
