#include "view/notification/notification_card.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/theme/app_icons.h"
#include "model/theme/apptextstyle.h"
#include "widgets/elided_label.h"
#include "widgets/plain_text.h"

NotificationCard::NotificationCard(const NotificationsModel& item,
                                   const QString& age,
                                   std::function<void()> onTap,
                                   std::function<void()> onDelete,
                                   QWidget* parent)
    : QFrame(parent), onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("notificationCard"));
  setProperty("notificationId", QString::number(item.notificationId));
  setFrameShape(QFrame::StyledPanel);
  setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);

  // Ringing bell for an unread item, plain bell once read.
  auto* bell = new QLabel(this);
  bell->setObjectName(item.isRead ? QStringLiteral("bellRead") : QStringLiteral("bellUnread"));
  bell->setPixmap(item.isRead ? glyphPixmap(AppIcons::regular(0xF0F3, QStringLiteral("\U0001F514")),
                                            palette().color(QPalette::WindowText), 26)
                              : glyphPixmap(AppIcons::solid(0xF0F3, QStringLiteral("\U0001F56D")),
                                            QColor(0xFFFF6E40), 26));
  row->addWidget(bell);

  auto* texts = new QVBoxLayout;
  auto* title = new PlainLabel(item.notificationTitle, this);
  title->setObjectName(QStringLiteral("notificationTitle"));
  auto* body = new ElidedLabel(item.notificationBody, this);
  body->setObjectName(QStringLiteral("notificationBody"));
  for (QLabel* label : {static_cast<QLabel*>(title), static_cast<QLabel*>(body)}) {
    QFont font = label->font();
    font.setBold(!item.isRead);
    label->setFont(font);
  }
  auto* ageLabel = new PlainLabel(age, this);
  ageLabel->setObjectName(QStringLiteral("notificationAge"));
  QFont ageFont = ageLabel->font();
  ageFont.setPixelSize(12);
  ageLabel->setFont(ageFont);
  QPalette agePalette = ageLabel->palette();
  agePalette.setColor(QPalette::WindowText, Qt::gray);
  ageLabel->setPalette(agePalette);
  texts->addWidget(title);
  texts->addWidget(body);
  texts->addWidget(ageLabel);
  row->addLayout(texts, 1);

  auto* remove = new QToolButton(this);
  remove->setObjectName(QStringLiteral("deleteNotification"));
  remove->setIcon(
      glyphIcon(AppIcons::solid(0xF2ED, QStringLiteral("\U0001F5D1")), QColor(0xFFF44336), 22));
  remove->setIconSize(QSize(22, 22));
  remove->setAutoRaise(true);
  remove->setToolTip(QStringLiteral("Delete"));
  remove->setStyleSheet(QStringLiteral("QToolButton { color: #F44336; border: none; }"));
  connect(remove, &QToolButton::clicked, this, [onDelete = std::move(onDelete)] { onDelete(); });
  row->addWidget(remove);
}

void NotificationCard::mouseReleaseEvent(QMouseEvent* event) {
  QFrame::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) {
    onTap_();
  }
}
