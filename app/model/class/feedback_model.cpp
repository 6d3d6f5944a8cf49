/*
 * Reads feedback rows strictly, writes them back as JSON, and handles the like list, which is
 * stored as one comma-joined text. A member of the wrong type stops the whole row with an
 * exception, while a missing or null one is kept as absent. The test for a like and the toggling
 * of one split the text through the same helper, so they agree on what counts as a name. Toggling
 * returns a new list text and leaves the like count to the caller.
 */
#include "model/class/feedback_model.h"

#include <QStringList>

#include "control/crud_error.h"
#include "model/class/json_members.h"

namespace {

// Names the record in the RequestError texts, as in "The feedback's feedback_id is ...".
constexpr const char* kFeedbackRecord = "feedback";

// Absent stays absent, but a text that is present and unreadable throws, the empty text included
// if parseDateParts cannot read it.
std::optional<DateParts> feedbackMoment(const JsonObjectView& json) {
  const std::optional<QString> text =
      JsonMembers::optionalText(json, "feedback_timestamp", kFeedbackRecord);
  if (!text) {
    return std::nullopt;
  }
  // "yyyy-MM-dd HH:mm:ss" as the form sends it, or with a "T", a fraction or
  // a zone: the wall time written.
  std::optional<DateParts> moment = parseDateParts(*text);
  if (!moment) {
    throw RequestError(
        QStringLiteral("The feedback's feedback_timestamp \"%1\" is no date and time").arg(*text));
  }
  return moment;
}

// The parts carry no zone, so the text has none either: "2024-01-05T09:30:00.000".
QString isoText(const DateParts& moment) {
  return moment.date.toString(Qt::ISODate) + QLatin1Char('T') +
         moment.time.toString(Qt::ISODateWithMs);
}

// Splitting an empty text would give one empty name, and the first like would then be stored as
// ",sara" instead of "sara".
QStringList likeList(const QString& likeBy) {
  return likeBy.isEmpty() ? QStringList() : likeBy.split(QLatin1Char(','));
}

}  // namespace

FeedbackModel FeedbackModel::fromJson(const JsonObjectView& json) {
  using JsonMembers::optionalInteger;
  using JsonMembers::optionalText;
  // Filled by position in the struct's order, where the attachment comes before the author; toJson
  // lists them differently.
  return {optionalInteger(json, "feedback_id", kFeedbackRecord),
          feedbackMoment(json),
          optionalText(json, "feedback_categories", kFeedbackRecord),
          optionalText(json, "feedback_message", kFeedbackRecord),
          optionalText(json, "feedback_attachment", kFeedbackRecord),
          optionalText(json, "feedback_by", kFeedbackRecord),
          optionalInteger(json, "feedback_by_id", kFeedbackRecord),
          optionalInteger(json, "feedback_like", kFeedbackRecord),
          optionalText(json, "feedback_like_by", kFeedbackRecord)};
}

QJsonObject FeedbackModel::toJson() const {
  using JsonMembers::orNull;
  const QJsonValue moment =
      feedbackTimestamp ? QJsonValue(isoText(*feedbackTimestamp)) : QJsonValue(QJsonValue::Null);
  return {{"feedback_id", orNull(feedbackId)},
          {"feedback_timestamp", moment},
          {"feedback_categories", orNull(feedbackCategories)},
          {"feedback_message", orNull(feedbackMessage)},
          {"feedback_by", orNull(feedbackBy)},
          {"feedback_by_id", orNull(feedbackById)},
          {"feedback_like", orNull(feedbackLike)},
          {"feedback_attachment", orNull(feedbackAttachment)},
          {"feedback_like_by", orNull(feedbackLikeBy)}};
}

bool FeedbackModel::isLikedByUser(const QString& userName) const {
  return feedbackLikeBy && likeList(*feedbackLikeBy).contains(userName);
}

// `liked` is the state before the toggle: "ali,sara" with "ali" and true gives "sara". Appending
// does not look for the name first, so the flag has to match the list, as isLikedByUser reports
// it.
QString toggledLikeBy(const QString& likeBy, const QString& userName, bool liked) {
  QStringList names = likeList(likeBy);
  if (liked) {
    names.removeOne(userName);
  } else {
    names.append(userName);
  }
  return names.join(QLatin1Char(','));
}

QString feedbackTimeText(const FeedbackModel& feedback) {
  return feedback.feedbackTimestamp
             ? feedback.feedbackTimestamp->date.toString(QStringLiteral("yyyy-MM-dd")) +
                   QLatin1Char(' ') +
                   feedback.feedbackTimestamp->time.toString(QStringLiteral("HH:mm:ss"))
             : QString();
}
