#include "model/function/reminder_banner.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QRect>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "model/design/my_app_bar.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "services/time_limits.h"
#include "state/overlay.h"
#include "widgets/kept_palette.h"
#include "widgets/plain_text.h"

namespace {

// The banner's ground: the peach accent, opaque, so that what lies under it
// (the app bar's title) cannot show through and make it hard to read.
class ReminderCard : public QWidget {
 public:
  explicit ReminderCard(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("reminderBanner"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AppColor::peach.darker(130), 1));
    painter.setBrush(AppColor::peach);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
  }
};

QLabel* bannerLine(const QString& text, const TextStyle& style, const char* name, QWidget* parent) {
  auto* label = new PlainLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setWordWrap(true);
  label->setFont(style.font);
  setKeptColors(label, {{QPalette::WindowText, Qt::black}});
  return label;
}

QWidget* buildBanner(QWidget* parent,
                     const std::function<void()>& close,
                     const QString& title,
                     const QString& body) {
  auto* card = new ReminderCard(parent);
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(16, 10, 8, 10);
  row->setSpacing(8);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addWidget(bannerLine(title, fontStyle15Bold(), "reminderTitle", card));
  if (!body.isEmpty()) {
    texts->addWidget(bannerLine(body, fontStyle15(), "reminderBody", card));
  }
  row->addLayout(texts, 1);
  auto* shut = new QToolButton(card);
  shut->setObjectName(QStringLiteral("reminderClose"));
  shut->setToolTip(QStringLiteral("Close"));
  shut->setAccessibleName(QStringLiteral("Close"));
  shut->setCursor(Qt::PointingHandCursor);
  shut->setAutoRaise(true);
  shut->setIconSize(QSize(18, 18));
  shut->setIcon(glyphIcon(AppIcons::xmark(), Qt::black, 18));
  QObject::connect(shut, &QToolButton::clicked, card, close);
  row->addWidget(shut, 0, Qt::AlignTop);
  return card;
}

// Below the app bar of the screen in view, so that its back arrow and title
// stay in sight: the lowest edge of the app bars shown near the host's top
// (one of a screen moving in or out, or of the screen under a dialog).
int belowAppBar(QWidget* host) {
  int below = 0;
  for (const MyAppBar* bar : host->findChildren<MyAppBar*>()) {
    if (!bar->isVisible()) {
      continue;
    }
    const QRect place(bar->mapTo(host, QPoint(0, 0)), bar->size());
    if (place.intersects(host->rect()) && place.top() < host->height() / 3) {
      below = std::max(below, place.bottom() + 1);
    }
  }
  return below;
}

}  // namespace

void showReminderBanner(const QString& title, const QString& body) {
  OverlayHost::instance().setNoticeTop(&belowAppBar);
  OverlayHost::Snackbar notice;
  notice.build = [title, body](QWidget* parent, std::function<void()> close) {
    return buildBanner(parent, close, title, body);
  };
  notice.durationMs = TimeLimits::current().reminderBannerMs;
  notice.margin = 10;
  OverlayHost::instance().showNotice(std::move(notice));
}

void closeReminderBanners() {
  // The banners are the overlay's only notices.
  OverlayHost::instance().closeNotices();
}
