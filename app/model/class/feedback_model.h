#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

#include "control/json_view.h"
#include "model/function/date_text.h"

// One feedback as a row of the feedback answers delivers it; every member may
// be missing or null (absent). A plain value type.
struct FeedbackModel {
  std::optional<qint64> feedbackId;
  std::optional<DateParts> feedbackTimestamp;  // the wall time the form sent
  std::optional<QString> feedbackCategories;
  std::optional<QString> feedbackMessage;
  std::optional<QString> feedbackAttachment;  // a file of the feedback uploads; "" for none
  std::optional<QString> feedbackBy;          // the author's user name
  std::optional<qint64> feedbackById;
  std::optional<qint64> feedbackLike;     // how many liked it
  std::optional<QString> feedbackLikeBy;  // their user names joined by ","

  // Throws RequestError for a member of another type, or a time stamp that is
  // no date and time.
  static FeedbackModel fromJson(const JsonObjectView& json);
  // The keys in the backend's order of the record; the time stamp as ISO 8601
  // text; absent members as null.
  QJsonObject toJson() const;

  // Whether `userName` is one of the names in feedback_like_by, character for
  // character (no trimming, letter case counts).
  bool isLikedByUser(const QString& userName) const;

  bool operator==(const FeedbackModel&) const = default;
};

// The like list after `userName` liked (appended at the end) or, when
// `liked`, took the like back (its first occurrence removed). An empty list
// is the empty text.
QString toggledLikeBy(const QString& likeBy, const QString& userName, bool liked);

// The time stamp as the cards show it, "yyyy-MM-dd HH:mm:ss"; "" when absent.
QString feedbackTimeText(const FeedbackModel& feedback);
