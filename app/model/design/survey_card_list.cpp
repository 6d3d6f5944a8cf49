#include "model/design/survey_card_list.h"

#include <QLabel>

#include "model/design/list_rows.h"

namespace {

// A card's one line of title, its margins and the card's own.
constexpr int kSurveyCardHeight = 64;

}  // namespace

SurveyCardList::SurveyCardList(QWidget* parent)
    : CardList(
          {.rowHeight = kSurveyCardHeight, .spacing = 0, .margins = {0, 8, 0, 8}},
          [](QWidget* parent) {
            // The list takes the taps; the card only shows it can be tapped.
            auto* card = new SurveyDesign(
                QString(), [] {}, parent);
            card->setObjectName(QStringLiteral("surveyCard"));
            card->titleLabel()->setWordWrap(false);
            return card;
          },
          [this](QWidget* card, int row) {
            auto* survey = static_cast<SurveyDesign*>(card);
            survey->setTitle(titles_.value(row));
            survey->setProperty("title", titles_.value(row));
          },
          parent) {
  setObjectName(QStringLiteral("surveyCardList"));
  setFrameShape(QFrame::NoFrame);
  viewport()->setAutoFillBackground(false);
}

void SurveyCardList::setTitles(const QStringList& titles) {
  if (titles == titles_ && count() == titles.size()) {
    return;
  }
  titles_ = titles;
  setCount(static_cast<int>(titles_.size()));
}
