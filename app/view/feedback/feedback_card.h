#pragma once

#include <QString>

#include "model/design/list_rows.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;
struct FeedbackModel;
namespace feedback_view {
class FeedbackWidget;
}

// The part both feedback lists show of a record: the category in bold, the
// time, the author, the message and, when there is one, the attachment with
// "View Attachment" (a waiting indicator and the progress while it is
// fetched). Every text is shown whole, so a card is as high as its texts need
// at its width. A card of the card list, refilled for another record as the
// list scrolls; only its buttons take taps.
class FeedbackCard : public TappableCard {
  Q_OBJECT

 public:
  // What a card shows of its record's attachment.
  struct Attachment {
    bool busy = false;
    QString progress;  // "42%"
  };

  void showFeedback(const FeedbackModel& feedback, const Attachment& attachment);

  // The texts of the lines shown, in order (the attachment's name last, when
  // there is one).
  QStringList lines() const;
  // Null until the card has shown a record with an attachment.
  QPushButton* attachmentButton() const { return view_; }
  bool attachmentBusy() const;
  QString progressText() const;
  // The progress of a running download, redrawn as it moves without a refill.
  void setProgressText(const QString& text);

 signals:
  void attachmentPressed();

 protected:
  explicit FeedbackCard(QWidget* parent);

  // The column under the lines, for the controls of each list.
  QVBoxLayout* column() const { return column_; }

 private:
  // The attachment's row, made the first time a record has one.
  void ensureAttachmentRow();

  QVBoxLayout* column_{};
  feedback_view::FeedbackWidget* category_{};
  feedback_view::FeedbackWidget* time_{};
  feedback_view::FeedbackWidget* author_{};
  feedback_view::FeedbackWidget* message_{};
  QWidget* attachment_{};
  QStackedWidget* attachmentControl_{};
  QPushButton* view_{};
  QLabel* progress_{};
  QString attachmentName_;
};

// A card of all feedback: the like button with the count (the thumb filled
// when the user has liked it; a waiting indicator while a like is sent) and,
// when anybody has liked it, the button that shows who.
class FeedbackAllCard : public FeedbackCard {
  Q_OBJECT

 public:
  explicit FeedbackAllCard(QWidget* parent = nullptr);

  void showLike(const FeedbackModel& feedback, bool liking, bool likedByUser);

  QPushButton* likeButton() const { return like_; }
  QToolButton* likedByButton() const { return likedBy_; }
  bool isLiking() const;

 signals:
  void likePressed();
  void likedByPressed();

 private:
  void restyle();

  QStackedWidget* likeControl_{};
  QPushButton* like_{};
  QToolButton* likedBy_{};
  bool likedByUser_ = false;
};

// A card of the user's own feedback: "Delete", "Edit" and the like count
// (the thumb filled for any count but 0), which shows who liked it.
class FeedbackOwnCard : public FeedbackCard {
  Q_OBJECT

 public:
  explicit FeedbackOwnCard(QWidget* parent = nullptr);

  void showLikes(const FeedbackModel& feedback);

  QPushButton* deleteButton() const { return delete_; }
  QPushButton* editButton() const { return edit_; }
  QPushButton* likesButton() const { return likes_; }

 signals:
  void deletePressed();
  void editPressed();
  void likedByPressed();

 private:
  void restyle();

  QPushButton* delete_{};
  QPushButton* edit_{};
  QPushButton* likes_{};
  bool anyLike_ = false;
};
