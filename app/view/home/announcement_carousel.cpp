/*
 * Shows rows as a strip of cards that can be dragged, with page marks and arrows beneath. page_ is
 * the page chosen, while offset_ is where the strip stands right now: setPage() changes page_ at
 * once, and slide_ then brings offset_ after it, with place() and a repaint at each step. Presses
 * on a card reach the carousel through eventFilter() and become a drag, or a tap that reports the
 * row of page_. The list fills its cards from rows_, so rows_ must be set before the list's count.
 */
#include "view/home/announcement_carousel.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>
#include <utility>

#include "model/theme/app_icons.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "state/off_ui_thread.h"
#include "view/home/category_tile.h"
#include "view/home/home_glyphs.h"
#include "widgets/card_list.h"
#include "widgets/plain_text.h"

namespace {

constexpr int kCardHeight = 120;
constexpr int kDotsHeight = 22;
constexpr int kRadius = 16;
constexpr int kDragThreshold = 12;

QString textOfKey(const QVariantMap& row, const char* key) {
  return row.value(QLatin1String(key)).toString();
}

// Mouse events pass through the labels, so a press over the text lands on the card itself, the
// widget the carousel filters.
QLabel* plainLabel(QWidget* parent, const char* name) {
  auto* label = new PlainLabel(parent);
  label->setObjectName(QLatin1String(name));
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

}  // namespace

AnnouncementCard::AnnouncementCard(const QVariantMap& row, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("announcementCard"));
  setCursor(Qt::PointingHandCursor);
  auto* column = new QVBoxLayout(this);
  // The side margins 22 and 96 come back in resizeEvent() when the room for the texts is worked
  // out, so change them together.
  column->setContentsMargins(22, 16, 96, 14);
  column->setSpacing(6);
  auto* heading = new QHBoxLayout;
  heading->setSpacing(10);
  iconLabel_ = plainLabel(this, "announcementIcon");
  iconLabel_->setFixedSize(24, 24);
  titleLabel_ = plainLabel(this, "announcementTitle");
  heading->addWidget(iconLabel_);
  heading->addWidget(titleLabel_, 1);
  descriptionLabel_ = plainLabel(this, "announcementDescription");
  descriptionLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  column->addLayout(heading);
  column->addWidget(descriptionLabel_, 1);
  setRow(row);
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] { restyle(); });
}

void AnnouncementCard::setRow(const QVariantMap& row) {
  row_ = row;
  title_ = textOfKey(row, "ann_title");
  description_ = textOfKey(row, "ann_description");
  setProperty("annTitle", title_);
  setProperty("annDescription", description_);
  restyle();
}

void AnnouncementCard::restyle() {
  const auto icon = announcementIcon(title_);
  iconLabel_->setVisible(icon.has_value());
  if (icon) {
    const QColor ink = Appearance::instance().isDark() ? AppColor::peach : QColor(Qt::black);
    iconLabel_->setPixmap(glyphPixmap(*icon, ink, 24));
  }
  fontStyle18bold().applyTo(titleLabel_);
  fontStyle15().applyTo(descriptionLabel_);
  // The texts are cut to measure with the labels' fonts, so this comes after the fonts are set.
  // The handler ignores its event, so null will do.
  resizeEvent(nullptr);
  update();
}

void AnnouncementCard::resizeEvent(QResizeEvent*) {
  // The room between the margins, never under 40. At a width of 400 it is 282, and the title gets
  // 248, as the icon's 24 and the gap of 10 come off.
  const int room = qMax(40, width() - 22 - 96);
  titleLabel_->setText(titleLabel_->fontMetrics().elidedText(title_, Qt::ElideRight, room - 34));
  descriptionLabel_->setText(
      homepages::elidedLines(description_, descriptionLabel_->font(), room, 2));
}

void AnnouncementCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const bool dark = Appearance::instance().isDark();
  const QRectF panel = QRectF(rect()).adjusted(1, 1, -1, -1);
  QPainterPath path;
  path.addRoundedRect(panel, kRadius, kRadius);
  QLinearGradient fill(panel.topLeft(), panel.bottomRight());
  if (dark) {
    fill.setColorAt(0, QColor::fromRgba(0xFF3A3A3A));
    fill.setColorAt(1, AppColor::darkCanvas);
  } else {
    fill.setColorAt(0, AppColor::peach);
    fill.setColorAt(1, QColor::fromRgba(0xFFFBEBE0));
  }
  painter.fillPath(path, fill);
  if (dark) {
    painter.setPen(QPen(QColor(255, 255, 255, 24), 1));
    painter.drawPath(path);
  }
  if (const auto icon = announcementIcon(title_)) {
    QColor faint = dark ? AppColor::peach : QColor(Qt::black);
    faint.setAlpha(dark ? 40 : 28);
    painter.save();
    // Clipping keeps the large glyph inside the rounded corners.
    painter.setClipPath(path);
    painter.drawPixmap(QPointF(width() - 100, 20), glyphPixmap(*icon, faint, 80));
    painter.restore();
  }
}

AnnouncementCarousel::AnnouncementCarousel(std::function<void(const QVariantMap&)> onTap,
                                           QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("announcementCarousel"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(kCardHeight + kDotsHeight);
  CardList::Layout pages;
  pages.mode = CardList::Mode::pages;
  list_ = new CardList(
      pages,
      [this](QWidget* parent) {
        auto* card = new AnnouncementCard({}, parent);
        // Installed before the list's own filter, so the list sees a press
        // first and tells a tap (tapped) from a drag, which goes on to here.
        card->installEventFilter(this);
        return card;
      },
      [this](QWidget* card, int row) {
        static_cast<AnnouncementCard*>(card)->setRow(rows_.at(row));
      },
      this);
  list_->setObjectName(QStringLiteral("carouselViewport"));
  // A tap the list told from a drag: its release never comes here.
  connect(list_, &CardList::tapped, this, [this] { tap(); });
  auto arrow = [this](const char* name) {
    auto* button = new QToolButton(this);
    button->setObjectName(QLatin1String(name));
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(22, 22);
    button->setIconSize(QSize(11, 11));
    return button;
  };
  previous_ = arrow("carouselPrevious");
  next_ = arrow("carouselNext");
  connect(previous_, &QToolButton::clicked, this, [this] { setPage(page_ - 1); });
  connect(next_, &QToolButton::clicked, this, [this] { setPage(page_ + 1); });
  slide_.setDuration(320);
  slide_.setEasingCurve(QEasingCurve::OutCubic);
  connect(&slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    offset_ = value.toReal();
    place();
    update();
  });
  restyle();
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] { restyle(); });
}

QSize AnnouncementCarousel::sizeHint() const {
  return {600, kCardHeight + kDotsHeight};
}

void AnnouncementCarousel::restyle() {
  const bool dark = Appearance::instance().isDark();
  const QColor ink = dark ? AppColor::peach : QColor(Qt::black);
  const QColor back = dark ? QColor::fromRgba(0xFF2A2A2A) : QColor::fromRgba(0xFFF4F4F4);
  previous_->setIcon(glyphIcon(AppIcons::chevronLeft(), ink, 11));
  next_->setIcon(glyphIcon(AppIcons::chevronRight(), ink, 11));
  const QString style = QStringLiteral(
                            "QToolButton { background: %1; border: none; border-radius: 11px; }"
                            "QToolButton:hover { background: %2; }")
                            .arg(back.name(QColor::HexArgb), AppColor::peach.name());
  previous_->setStyleSheet(style);
  next_->setStyleSheet(style);
  update();
}

AnnouncementCarousel::~AnnouncementCarousel() {
  releaseOffUiThread(std::move(rows_));
}

void AnnouncementCarousel::setRows(const QList<QVariantMap>& rows) {
  // The old rows are swapped out and released as in the destructor. The new ones are in place
  // before setCount(), because the fill callback reads rows_.at(row).
  releaseOffUiThread(std::exchange(rows_, rows));
  list_->setCount(count());
  // The page stays where it was, as far as the new rows reach.
  page_ = qBound(0, page_, qMax(0, count() - 1));
  // A slide still running would go on writing offset_, so it is stopped and the strip is put on
  // its page without sliding. If page_ was 7 and 4 rows come in, it is now 3; with no rows it is
  // 0.
  slide_.stop();
  offset_ = page_;
  place();
  update();
}

QList<AnnouncementCard*> AnnouncementCarousel::cards() const {
  QList<AnnouncementCard*> shown;
  const auto [first, last] = list_->rowsWithCards();
  for (int row = first; row >= 0 && row <= last; ++row) {
    shown << static_cast<AnnouncementCard*>(list_->cardForRow(row));
  }
  return shown;
}

// Clamps the page, so callers may pass page_ - 1 or page_ + 1 at either end. The slide starts from
// offset_, wherever a drag or an earlier slide left it, so setPage(page_) brings a half-dragged
// strip back.
void AnnouncementCarousel::setPage(int page) {
  const int target = qBound(0, page, qMax(0, count() - 1));
  page_ = target;
  slide_.stop();
  slide_.setStartValue(offset_);
  // QVariantAnimation interpolates between values of the same type, hence the cast to match
  // offset_.
  slide_.setEndValue(static_cast<qreal>(target));
  slide_.start();
}

void AnnouncementCarousel::resizeEvent(QResizeEvent*) {
  place();
}

// Arrow visibility goes by page_, the target, so an arrow with nowhere left to go disappears when
// a slide begins and not when it ends.
void AnnouncementCarousel::place() {
  list_->setGeometry(0, 0, width(), kCardHeight);
  list_->setStripOffset(offset_);
  const bool many = count() > 1;
  previous_->setVisible(many && page_ > 0);
  next_->setVisible(many && page_ < count() - 1);
  // The arrows flank the dots (or the page line) under the cards.
  if (many) {
    const int y = kCardHeight + (kDotsHeight - previous_->height()) / 2 + 2;
    const QRectF marks = dotsFit() ? dotRect(0).united(dotRect(count() - 1)) : pageLineRect();
    previous_->move(qRound(marks.left()) - previous_->width() - 10, y);
    next_->move(qRound(marks.right()) + 10, y);
  }
  previous_->raise();
  next_->raise();
}

namespace {

constexpr qreal kDotWidth = 8;
constexpr qreal kDotWidening = 14;
constexpr qreal kDotGap = 6;

}  // namespace

// The full widening at the offset itself, falling to nothing one page away: at offset 2.25 dot 2
// gains 10.5, dot 3 gains 3.5 and the others nothing. The two add up to 14, so the row keeps its
// width between pages.
qreal AnnouncementCarousel::dotWidening(int index) const {
  return kDotWidening * qMax(0.0, 1.0 - qAbs(offset_ - index));
}

QRectF AnnouncementCarousel::dotRect(int index) const {
  // The dot of the page in view widens to a pill; widths follow the slide.
  // Only the two dots either side of the offset are widened, so a place is
  // worked out without walking every dot before it.
  const int near = static_cast<int>(std::floor(offset_));
  qreal widened = 0;
  qreal before = 0;
  for (const int i : {near, near + 1}) {
    if (i >= 0 && i < count()) {
      widened += dotWidening(i);
      before += i < index ? dotWidening(i) : 0;
    }
  }
  // With 5 pages, a width of 600 and offset 0, total is 40 + 24 + 14 = 78. Dot 0 then starts at
  // 261 and is 22 wide, and dot 1 starts at 261 + 14 + 14 = 289, a gap of 6 further on.
  const qreal total = count() * kDotWidth + (count() - 1) * kDotGap + widened;
  const qreal x = (width() - total) / 2 + index * (kDotWidth + kDotGap) + before;
  return {x, kCardHeight + 9.0, kDotWidth + dotWidening(index), 8.0};
}

// Counts the full widening whatever the offset, so the answer does not flip during a slide. At a
// width of 600, 36 pages need 588 and fit, while 37 need 602 and do not.
bool AnnouncementCarousel::dotsFit() const {
  // The dots, the widened one and the arrows either side of them.
  const qreal dots = count() * kDotWidth + (count() - 1) * kDotGap + kDotWidening;
  return dots + 2 * (previous_->width() + 10) + 2 * kDotGap <= width();
}

QString AnnouncementCarousel::pageLine() const {
  return QStringLiteral("%1 / %2").arg(page_ + 1).arg(count());
}

QRectF AnnouncementCarousel::pageLineRect() const {
  const QFontMetricsF metrics(pageLineFont());
  // As wide as the widest page number, so that the arrows stay put as the pages go by.
  const QString widest = QStringLiteral("%1 / %1").arg(count());
  const qreal width = metrics.horizontalAdvance(widest) + 8;
  return {(this->width() - width) / 2, static_cast<qreal>(kCardHeight), width,
          static_cast<qreal>(kDotsHeight) + 2};
}

QFont AnnouncementCarousel::pageLineFont() const {
  QFont font = fontStyle15().font;
  font.setPixelSize(13);
  return font;
}

// The range {0, -1} makes the loops that paint and hit-test the dots run zero times. Returning
// early also keeps qBound() from getting an upper limit of -1 when there are no rows.
std::pair<int, int> AnnouncementCarousel::dotsInView() const {
  if (count() == 0 || !dotsFit()) {
    return {0, -1};
  }
  // A dot's place is its index's pitch from the first, give or take the widening.
  const qreal pitch = kDotWidth + kDotGap;
  const qreal first = dotRect(0).left();
  const int from = static_cast<int>(std::floor((-first - 2 * kDotWidening) / pitch)) - 1;
  const int to = static_cast<int>(std::ceil((width() - first) / pitch)) + 1;
  return {qBound(0, from, count() - 1), qBound(0, to, count() - 1)};
}

void AnnouncementCarousel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  QColor faint = AppColor::grey;
  faint.setAlpha(90);
  const auto [from, to] = dotsInView();
  for (int i = from; i <= to; ++i) {
    // A dot takes the accent colour past the halfway point: at offset 2.25 dot 2 has 0.75 and dot
    // 3 has 0.25, and at exactly 2.5 neither is above 0.5.
    const qreal nearness = qMax(0.0, 1.0 - qAbs(offset_ - i));
    painter.setBrush(nearness > 0.5 ? AppColor::peach : faint);
    painter.drawRoundedRect(dotRect(i), 4, 4);
  }
  // Too many pages for a dot each: the page's number of how many.
  if (count() > 1 && !dotsFit()) {
    painter.setFont(pageLineFont());
    painter.setPen(Appearance::instance().isDark() ? AppColor::peach : QColor(Qt::black));
    painter.drawText(pageLineRect(), Qt::AlignCenter, pageLine());
  }
}

void AnnouncementCarousel::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    return;
  }
  if (event->position().y() > kCardHeight) {
    const auto [from, to] = dotsInView();
    for (int i = from; i <= to; ++i) {
      // The hit area takes half of the 6 px gap on each side, so neighbours meet without
      // overlapping. A press on a dot acts at once and leaves pressed_ false, so no drag follows.
      if (dotRect(i).adjusted(-3, -6, 3, 6).contains(event->position())) {
        setPage(i);
        return;
      }
    }
    return;
  }
  pressed_ = true;
  dragged_ = false;
  pressAt_ = event->position().toPoint();
  // The strip is held where it was caught, even halfway through a slide, and the drag is measured
  // from there.
  pressOffset_ = offset_;
  slide_.stop();
}

void AnnouncementCarousel::mouseMoveEvent(QMouseEvent* event) {
  if (!pressed_ || width() <= 0) {
    return;
  }
  const int dx = event->position().toPoint().x() - pressAt_.x();
  // Once past the threshold the press stays a drag, even if the pointer comes back to where it
  // started.
  if (qAbs(dx) > kDragThreshold) {
    dragged_ = true;
  }
  if (dragged_) {
    // Moving left goes forward: from page 1 at a width of 600, 150 px to the left gives 1 + 0.25 =
    // 1.25. The strip can be pulled 0.15 past either end, so with 5 pages offset_ stays between
    // -0.15 and 4.15.
    offset_ = qBound(-0.15, pressOffset_ - static_cast<qreal>(dx) / width(), count() - 0.85);
    place();
    update();
  }
}

void AnnouncementCarousel::mouseReleaseEvent(QMouseEvent* event) {
  if (!pressed_) {
    return;
  }
  pressed_ = false;
  if (dragged_) {
    // A drag turns the page when it moved the strip by more than 0.15 of a page, 90 px at a width
    // of 600; a shorter one slides back. The step counts from page_, so a slide caught midway
    // counts from its target.
    const qreal moved = offset_ - pressOffset_;
    setPage(moved > 0.15 ? page_ + 1 : moved < -0.15 ? page_ - 1 : page_);
    return;
  }
  if (event->button() == Qt::LeftButton) {
    tap();
  }
}

// The list's tapped signal also leads here, with no release to follow, so pressed_ is cleared. The
// press stopped any slide, and setPage(page_) lets it finish.
void AnnouncementCarousel::tap() {
  pressed_ = false;
  setPage(page_);
  if (count() > 0 && onTap_) {
    onTap_(rows_.at(qBound(0, page_, count() - 1)));
  }
}

void AnnouncementCarousel::wheelEvent(QWheelEvent* event) {
  const int sideways = event->angleDelta().x();
  if (sideways == 0 || count() < 2) {
    event->ignore();  // an upright wheel scrolls the page
    return;
  }
  // A sideways swipe can send many wheel events. Those that come during a slide are accepted but
  // dropped, so the pages turn one at a time.
  if (slide_.state() != QAbstractAnimation::Running) {
    setPage(sideways < 0 ? page_ + 1 : page_ - 1);
  }
  event->accept();
}

bool AnnouncementCarousel::eventFilter(QObject* watched, QEvent* event) {
  // Presses on a card are the carousel's: it tells a drag from a tap.
  if (qobject_cast<AnnouncementCard*>(watched)) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseMove:
      case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The card moves with the strip during a drag, so its own coordinates would shift under
        // the pointer. The global position is mapped to the carousel instead.
        QMouseEvent mapped(mouse->type(), mapFromGlobal(mouse->globalPosition()),
                           mouse->globalPosition(), mouse->button(), mouse->buttons(),
                           mouse->modifiers());
        if (event->type() == QEvent::MouseButtonPress) {
          mousePressEvent(&mapped);
        } else if (event->type() == QEvent::MouseMove) {
          mouseMoveEvent(&mapped);
        } else {
          mouseReleaseEvent(&mapped);
        }
        return true;
      }
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}
