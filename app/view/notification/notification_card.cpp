/*
 * Builds a reusable row for the inbox: the constructor lays out the widgets once, and setItem()
 * fills them for whichever item the row is to show next. The identifier kept by setItem() is read
 * by the delete button at the click, so a refilled card deletes the item it shows now. The two
 * bell pictures are kept between fills and drawn again only when the text colour changes.
 */
#include "view/notification/notification_card.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/theme/app_icons.h"
#include "model/theme/apptextstyle.h"
#include "widgets/elided_label.h"
#include "widgets/plain_text.h"

NotificationCard::NotificationCard(std::function<void(const QString& id)> onDelete, QWidget* parent)
    : QFrame(parent), onDelete_(std::move(onDelete)) {
  setObjectName(QStringLiteral("notificationCard"));
  setFrameShape(QFrame::StyledPanel);
  setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);

  bell_ = new QLabel(this);
  row->addWidget(bell_);

  auto* texts = new QVBoxLayout;
  title_ = new PlainLabel(this);
  title_->setObjectName(QStringLiteral("notificationTitle"));
  body_ = new ElidedLabel(QString(), this);
  body_->setObjectName(QStringLiteral("notificationBody"));
  age_ = new PlainLabel(this);
  age_->setObjectName(QStringLiteral("notificationAge"));
  QFont ageFont = age_->font();
  ageFont.setPixelSize(12);
  age_->setFont(ageFont);
  QPalette agePalette = age_->palette();
  agePalette.setColor(QPalette::WindowText, Qt::gray);
  age_->setPalette(agePalette);
  texts->addWidget(title_);
  texts->addWidget(body_);
  texts->addWidget(age_);
  // The stretch of 1 gives the spare width to the texts, which leaves the bell and the delete
  // button at the two ends.
  row->addLayout(texts, 1);

  auto* remove = new QToolButton(this);
  remove->setObjectName(QStringLiteral("deleteNotification"));
  remove->setIcon(
      glyphIcon(AppIcons::solid(0xF2ED, QStringLiteral("\U0001F5D1")), QColor(0xFFF44336), 22));
  remove->setIconSize(QSize(22, 22));
  remove->setAutoRaise(true);
  remove->setToolTip(QStringLiteral("Delete"));
  remove->setStyleSheet(QStringLiteral("QToolButton { color: #F44336; border: none; }"));
  connect(remove, &QToolButton::clicked, this, [this] {
    // A card made with a null callback, or one that setItem() has not filled yet, ignores the
    // click.
    if (onDelete_ && !id_.isEmpty()) {
      onDelete_(id_);
    }
  });
  row->addWidget(remove);
}

void NotificationCard::setItem(const NotificationsModel& item, const QString& age) {
  id_ = QString::number(item.notificationId);
  setProperty("notificationId", id_);
  // Ringing bell for an unread item, plain bell once read.
  bell_->setObjectName(item.isRead ? QStringLiteral("bellRead") : QStringLiteral("bellUnread"));
  const QColor ink = palette().color(QPalette::WindowText);
  // ink_ is the colour the kept bells were drawn for. read_ is null until the first fill, which
  // forces the first drawing whatever ink_ holds. Only the read bell uses the text colour; the
  // unread one has a fixed colour but is redrawn along with it.
  if (read_.isNull() || ink != ink_) {
    // Drawn once for the card and its theme: it is refilled at every scroll.
    ink_ = ink;
    read_ = glyphPixmap(AppIcons::regular(0xF0F3, QStringLiteral("\U0001F514")), ink, 26);
    unread_ =
        glyphPixmap(AppIcons::solid(0xF0F3, QStringLiteral("\U0001F56D")), QColor(0xFFFF6E40), 26);
  }
  bell_->setPixmap(item.isRead ? read_ : unread_);
  // The weight is set both ways, because a card that showed an unread item may next get a read one
  // and would otherwise stay bold. The cast gives both entries of the braced list the same type,
  // which the loop needs.
  for (QLabel* label : {title_, static_cast<QLabel*>(body_)}) {
    QFont font = label->font();
    font.setBold(!item.isRead);
    label->setFont(font);
  }
  title_->setText(item.notificationTitle);
  body_->setFullText(item.notificationBody);
  age_->setText(age);
}
