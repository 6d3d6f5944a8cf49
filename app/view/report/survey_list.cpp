/*
 * Fills a recycling CardList with SurveyDesign rows. The list makes blank cards through one
 * function and binds them to titles_ through another, so a card carries no data of its own.
 * setRows() stores the tap handler and the titles, then tells the base how many rows there are;
 * StatusSurveyList passes the same call on after setting its status.
 */
#include "view/report/survey_list.h"

#include "model/design/list_rows.h"

namespace {

SurveyDesign* emptyRow(QWidget* parent) {
  auto* row = new SurveyDesign(QString(), nullptr, parent);
  row->setTapLook(true);  // the list takes the taps
  return row;
}

CardList::Layout rowLayout() {
  CardList::Layout layout;
  // Every row as high as a one-line title makes it, in either script: Arabic
  // names come in a taller fallback font.
  SurveyDesign sample(QStringLiteral("Ag \u0627\u0644\u0628\u0635\u0631\u0629"), nullptr);
  layout.rowHeight = sample.sizeHint().height();
  layout.spacing = 0;
  layout.margins = QMargins(0, 8, 0, 8);
  return layout;
}

}  // namespace

// The binder reads titles_, which is constructed after the CardList base, so the base must not
// bind a card before its own constructor returns.
SurveyList::SurveyList(QWidget* parent)
    : CardList(
          rowLayout(),
          [](QWidget* parent) { return emptyRow(parent); },
          [this](QWidget* card, int row) {
            static_cast<SurveyDesign*>(card)->setTitle(titles_.at(row));
          },
          parent) {
  setObjectName(QStringLiteral("surveyList"));
  connect(this, &CardList::tapped, this, [this](int row) {
    if (onTap_) {
      onTap_(row);
    }
  });
}

void SurveyList::setRows(const QStringList& titles, std::function<void(int)> onTap) {
  // Replaced even when the titles are equal, because the new handler may capture different data.
  // The early return then leaves the cards untouched.
  onTap_ = std::move(onTap);
  if (titles == titles_) {
    return;
  }
  // The titles go in before the count: binding a row calls titles_.at(row), which needs the new
  // list.
  titles_ = titles;
  setCount(static_cast<int>(titles_.size()));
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
