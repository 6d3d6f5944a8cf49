/*
 * Draws feedback records on cards that are filled again and again for different records. The base
 * card stacks four text lines and, once a record needs it, an attachment row; the two derived
 * cards append their own row of buttons under column(). Each fill must overwrite what the previous
 * record left, so the show methods set every state they own. Taps leave as signals, and each part
 * repaints its own icons when the theme changes.
 */
#include "view/feedback/feedback_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/class/feedback_model.h"
#include "model/design/action_buttons.h"
#include "model/design/waiting_indicator.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "view/feedback/feedback_widget.h"
#include "widgets/font_icon.h"
#include "widgets/plain_text.h"

namespace {

// Both thumbs share one code point; only the solid or regular face tells filled from outline.
FontGlyph thumbGlyph(bool filled) {
  return filled ? AppIcons::solid(0xF164, QStringLiteral("\U0001F44D"))
                : AppIcons::regular(0xF164, QStringLiteral("\U0001F44D"));
}

FontGlyph paperclipGlyph() {
  return AppIcons::solid(0xF0C6, QStringLiteral("\U0001F4CE"));
}

// The theme is read at the moment of the call, so whatever is painted with this colour has to be
// painted again on themeChanged.
QColor feedbackMark() {
  return Appearance::instance().isDark() ? QColor(Qt::white) : QColor(Qt::black);
}

void styleCountButton(QPushButton* button, bool filled) {
  button->setIcon(glyphIcon(thumbGlyph(filled), feedbackMark(), 20));
  button->setIconSize(QSize(20, 20));
  fontStyleDefaultBold().applyTo(button);
}

QPushButton* countButton(QWidget* parent, const char* name) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QLatin1String(name));
  // The size is fixed, so a longer count does not move the neighbouring controls.
  button->setFixedSize(100, 36);
  button->setFlat(true);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

}  // namespace

FeedbackCard::FeedbackCard(QWidget* parent) : TappableCard({}, 10, parent) {
  column_ = new QVBoxLayout(card());
  column_->setContentsMargins(14, 10, 14, 8);
  column_->setSpacing(2);
  category_ = new feedback_view::FeedbackWidget(AppIcons::tag(), card());
  category_->setObjectName(QStringLiteral("feedbackCategory"));
  category_->setBold(true);
  time_ = new feedback_view::FeedbackWidget(AppIcons::calendar(), card());
  author_ = new feedback_view::FeedbackWidget(AppIcons::user(), card());
  message_ = new feedback_view::FeedbackWidget(AppIcons::message(), card());
  message_->setObjectName(QStringLiteral("feedbackMessage"));
  for (QWidget* line : {static_cast<QWidget*>(category_), static_cast<QWidget*>(time_),
                        static_cast<QWidget*>(author_), static_cast<QWidget*>(message_)}) {
    column_->addWidget(line);
  }
}

// Works once per card and returns at once afterwards. It builds a stack of two pages whose order
// matters: page 0 is the button and page 1 the waiting indicator with its progress, and
// showFeedback() and attachmentBusy() rely on these indexes.
void FeedbackCard::ensureAttachmentRow() {
  if (attachment_) {
    return;
  }
  // Made for the first row with an attachment: most rows have none, and a list
  // of thousands keeps its cards' widgets few.
  attachment_ = new QWidget(card());
  auto* row = new QHBoxLayout(attachment_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  auto* clip = new QLabel(attachment_);
  clip->setObjectName(QStringLiteral("attachmentMark"));
  row->addWidget(clip);
  attachmentControl_ = new QStackedWidget(attachment_);
  // Both pages get the same height, so a download that starts or ends does not change the height
  // of the card.
  attachmentControl_->setFixedHeight(44);
  view_ = new QPushButton(QStringLiteral("View Attachment"), attachmentControl_);
  view_->setObjectName(QStringLiteral("viewAttachment"));
  view_->setFlat(true);
  view_->setCursor(Qt::PointingHandCursor);
  connect(view_, &QPushButton::clicked, this, [this] { emit attachmentPressed(); });
  auto* viewBox = new QWidget(attachmentControl_);
  auto* viewRow = new QHBoxLayout(viewBox);
  viewRow->setContentsMargins(0, 0, 0, 0);
  viewRow->addWidget(view_);
  viewRow->addStretch();
  attachmentControl_->addWidget(viewBox);
  auto* busy = new QWidget(attachmentControl_);
  auto* busyColumn = new QVBoxLayout(busy);
  busyColumn->setContentsMargins(0, 0, 0, 0);
  busyColumn->setSpacing(0);
  busyColumn->addWidget(new WaitingIndicator(24, Qt::AlignLeft, busy));
  progress_ = new QLabel(busy);
  progress_->setObjectName(QStringLiteral("attachmentProgress"));
  busyColumn->addWidget(progress_);
  attachmentControl_->addWidget(busy);
  row->addWidget(attachmentControl_, 1);
  // The derived constructors have already added their button row, so appending would put the
  // attachment below it. The message is at index 3, hence the row goes in at 4 and pushes the
  // buttons down.
  column_->insertWidget(column_->indexOf(message_) + 1, attachment_);

  // Runs once now and again on each theme change. The clip is captured because no member keeps it;
  // it is a descendant of the card and the connection ends with the card.
  const auto restyleLines = [this, clip] {
    clip->setPixmap(glyphPixmap(paperclipGlyph(), feedbackMark(), 18, devicePixelRatioF()));
    fontStyleDefaultBold().applyTo(view_);
    fontStyle15().applyTo(progress_);
  };
  restyleLines();
  connect(&Appearance::instance(), &Appearance::themeChanged, this, restyleLines);
  // A child added to a parent that is already visible stays hidden until it is shown.
  attachment_->show();
}

// Missing values become empty text, so nothing of the previous record remains in the lines.
void FeedbackCard::showFeedback(const FeedbackModel& feedback, const Attachment& attachment) {
  category_->setText(feedback.feedbackCategories.value_or(QString()));
  time_->setText(feedbackTimeText(feedback));
  author_->setText(feedback.feedbackBy.value_or(QString()));
  message_->setText(feedback.feedbackMessage.value_or(QString()));
  // Set before the early return, because lines() and attachmentBusy() judge by this name whether
  // the current record has an attachment.
  attachmentName_ = feedback.feedbackAttachment.value_or(QString());
  if (attachmentName_.isEmpty()) {
    if (attachment_) {
      // The row is kept for a later record; its stack may stay on the waiting page while hidden.
      attachment_->hide();
    }
    return;
  }
  ensureAttachmentRow();
  attachment_->show();
  attachmentControl_->setCurrentIndex(attachment.busy ? 1 : 0);
  progress_->setText(attachment.progress);
  view_->setToolTip(plainToolTip(attachmentName_));
}

// The list frame also uses these texts as the key to a card's measured height. The attachment's
// name belongs in it, although it shows only as a tooltip, because having one adds a row.
QStringList FeedbackCard::lines() const {
  QStringList texts{category_->text(), time_->text(), author_->text(), message_->text()};
  if (!attachmentName_.isEmpty()) {
    texts << attachmentName_;
  }
  return texts;
}

bool FeedbackCard::attachmentBusy() const {
  // The page index alone is not enough: the row may not exist yet, or it may be hidden and still
  // on page 1 from an earlier record, in which case the name is empty.
  return attachment_ && !attachmentName_.isEmpty() && attachmentControl_->currentIndex() == 1;
}

QString FeedbackCard::progressText() const {
  return progress_ ? progress_->text() : QString();
}

// Without an attachment row there is nowhere to write, and the text is dropped.
void FeedbackCard::setProgressText(const QString& text) {
  if (progress_) {
    progress_->setText(text);
  }
}

FeedbackAllCard::FeedbackAllCard(QWidget* parent) : FeedbackCard(parent) {
  setObjectName(QStringLiteral("feedbackAllCard"));
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->addStretch();
  likeControl_ = new QStackedWidget(card());
  // The fixed size keeps the row still when the button gives way to the waiting indicator.
  likeControl_->setFixedSize(150, 40);
  auto* likeBox = new QWidget(likeControl_);
  auto* likeRow = new QHBoxLayout(likeBox);
  likeRow->setContentsMargins(0, 0, 0, 0);
  likeRow->addStretch();
  like_ = countButton(likeBox, "likeFeedback");
  connect(like_, &QPushButton::clicked, this, [this] { emit likePressed(); });
  likeRow->addWidget(like_);
  // Page 0 is the button and the indicator added next is page 1, as showLike() and isLiking()
  // expect.
  likeControl_->addWidget(likeBox);
  likeControl_->addWidget(new WaitingIndicator(30, Qt::AlignCenter, likeControl_));
  row->addWidget(likeControl_);
  likedBy_ = new QToolButton(card());
  likedBy_->setObjectName(QStringLiteral("likedByFeedback"));
  likedBy_->setAutoRaise(true);
  likedBy_->setCursor(Qt::PointingHandCursor);
  likedBy_->setToolTip(QStringLiteral("Liked By"));
  QSizePolicy keep = likedBy_->sizePolicy();
  // A hidden button keeps its room, so the like button stays in the same place on cards with and
  // without likes.
  keep.setRetainSizeWhenHidden(true);
  likedBy_->setSizePolicy(keep);
  connect(likedBy_, &QToolButton::clicked, this, [this] { emit likedByPressed(); });
  row->addWidget(likedBy_);
  column()->addLayout(row);
  restyle();
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] { restyle(); });
}

void FeedbackAllCard::showLike(const FeedbackModel& feedback, bool liking, bool likedByUser) {
  likedByUser_ = likedByUser;
  like_->setText(QString::number(feedback.feedbackLike.value_or(0)));
  likeControl_->setCurrentIndex(liking ? 1 : 0);
  // The names decide this, not the count: a record with a count of 3 and no names shows "3" and
  // hides the button.
  likedBy_->setVisible(!feedback.feedbackLikeBy.value_or(QString()).isEmpty());
  // Has to follow the assignment of likedByUser_, which selects the filled or the outline thumb.
  restyle();
}

bool FeedbackAllCard::isLiking() const {
  // The visible page is the only record of this state, so there is no separate flag to keep in
  // step.
  return likeControl_->currentIndex() == 1;
}

void FeedbackAllCard::restyle() {
  styleCountButton(like_, likedByUser_);
  likedBy_->setIcon(glyphIcon(AppIcons::circleInfo(), feedbackMark(), 20));
  likedBy_->setIconSize(QSize(20, 20));
}

FeedbackOwnCard::FeedbackOwnCard(QWidget* parent) : FeedbackCard(parent) {
  setObjectName(QStringLiteral("feedbackOwnCard"));
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 4, 0, 0);
  delete_ = new CustomActionButton(
      QStringLiteral("Delete"), [this] { emit deletePressed(); }, AppColor::red, card());
  delete_->setObjectName(QStringLiteral("deleteFeedback"));
  edit_ = new CustomActionButton(
      QStringLiteral("Edit"), [this] { emit editPressed(); }, AppColor::peach, card());
  edit_->setObjectName(QStringLiteral("editFeedback"));
  likes_ = countButton(card(), "feedbackLikes");
  connect(likes_, &QPushButton::clicked, this, [this] { emit likedByPressed(); });
  row->addStretch();
  // With the stretch added before the loop this makes four equal gaps around three buttons, which
  // spreads them evenly.
  for (QPushButton* button : {delete_, edit_, likes_}) {
    row->addWidget(button);
    row->addStretch();
  }
  column()->addLayout(row);
  restyle();
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] { restyle(); });
}

void FeedbackOwnCard::showLikes(const FeedbackModel& feedback) {
  const qint64 count = feedback.feedbackLike.value_or(0);
  // Kept as a member because restyle() also runs on a theme change, when no record is at hand. A
  // missing count reads as 0 and gives "0" with the outline thumb; 2 gives the filled one.
  anyLike_ = count != 0;
  likes_->setText(QString::number(count));
  restyle();
}

void FeedbackOwnCard::restyle() {
  styleCountButton(likes_, anyLike_);
}
