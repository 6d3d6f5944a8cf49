/*
 * Paints a note as a rounded card and turns presses on it into the tapped() and menuRequested()
 * signals. setNote() is the way in: it keeps the shared note, asks for its picture when that
 * differs from the last one, and breaks the texts into WrappedLines. measure() adds up the heights
 * of those parts and paintEvent() walks down the same parts with the same gaps, so a change of
 * spacing in one has to be made in the other. The picture can arrive later, through a callback
 * that stores it and repaints.
 */
#include "view/note_task/note_card.h"

#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QtMath>

#include "state/appearance.h"
#include "widgets/picture_decoder.h"
#include "widgets/press_tracker.h"

namespace {

constexpr int kNotePadding = 12;
constexpr int kNoteGap = 6;
constexpr int kNoteRadius = 12;
constexpr int kBoxSide = 16;
constexpr int kPictureWidthCap = 800;

QFont noteTitleFont() {
  QFont font;
  font.setPixelSize(16);
  font.setBold(true);
  return font;
}

QFont noteTextFont(bool struck = false) {
  QFont font;
  font.setPixelSize(14);
  font.setStrikeOut(struck);
  return font;
}

// Black on light colours, white on dark ones.
QColor inkOn(const QColor& fill) {
  // Lightness is the mean of the largest and the smallest channel: pale yellow (255, 255, 128)
  // gives about 0.75 and dark ink, pure yellow (255, 255, 0) gives 0.5 and white ink.
  return fill.lightnessF() > 0.55 ? QColor(0x21, 0x21, 0x21) : QColor(Qt::white);
}

}  // namespace

NoteCard::NoteCard(std::shared_ptr<Note> note, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("noteCard"));
  setCursor(Qt::PointingHandCursor);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  press_ = new PressTracker(500, this);
  connect(press_, &PressTracker::held, this,
          [this](QPointF position) { emit menuRequested(mapToGlobal(position.toPoint())); });
  setNote(std::move(note));
}

void NoteCard::setNote(std::shared_ptr<Note> note) {
  // Compared before note_ is replaced. The note is shared and may have been edited in place, so
  // the same pointer proves nothing by itself: the presence and byte count recorded by
  // showPicture() must match too.
  const bool samePicture = note_ == note && hasPicture_ == (note && note->image.has_value()) &&
                           (!hasPicture_ || pictureLength_ == note->image->size());
  note_ = std::move(note);
  if (!samePicture) {
    showPicture();
  }
  readNote();
  // The texts may have changed while the width did not, so the kept height is dropped; no real
  // width is -1.
  measuredWidth_ = -1;
  updateGeometry();
  update();
}

void NoteCard::showPicture() {
  if (pictureWanted_) {
    pictureWanted_->store(false);  // a reused card no longer waits for the last note's
    pictureWanted_.reset();
  }
  picture_ = QPixmap();
  hasPicture_ = note_ && note_->image.has_value();
  pictureLength_ = hasPicture_ ? note_->image->size() : 0;
  if (!hasPicture_) {
    return;
  }
  const std::optional<QByteArray> bytes = note_->getImage();
  // Decoded off the UI thread to cover the widest card the grid shows.
  const qreal ratio = devicePixelRatioF();
  const PictureDecoder::Target target{
      QSize(qCeil(kPictureWidthCap * ratio), qCeil(kPictureHeight * ratio)),
      Qt::KeepAspectRatioByExpanding};
  QPointer<NoteCard> self(this);
  // Numbers the requests: once the card has asked for a second picture, a late answer to request 1
  // no longer equals pictureAsked_ and is dropped. The QPointer covers a card deleted meanwhile.
  const std::uint64_t asked = ++pictureAsked_;
  picture_ = PictureDecoder::decodeCached(
      *bytes, target, this,
      [self, asked](const QPixmap& picture) {
        if (self && self->pictureAsked_ == asked) {
          self->picture_ = picture;
          self->pictureFailed_ = picture.isNull();
          self->update();
        }
      },
      &pictureWanted_);
  pictureFailed_ = false;
}

QString NoteCard::heading() const {
  return isList() && entries_.empty() ? QStringLiteral("No items") : title_;
}

bool NoteCard::isList() const {
  return note_ && note_->type.value_or("") == "list";
}

void NoteCard::readNote() {
  title_ = note_ ? QString::fromStdString(note_->title) : QString();
  content_ = note_ ? QString::fromStdString(note_->content) : QString();
  entries_.clear();
  if (isList()) {
    try {
      for (const ChecklistItem& item : note_->getChecklistItems()) {
        const QString text = QString::fromStdString(item.text);
        entries_.push_back(
            {text, item.isChecked, WrappedLines(text, noteTextFont(item.isChecked))});
      }
    } catch (const std::exception&) {
      entries_.clear();  // an entry without a text: shown as none
    }
  }
  // After the entries, because heading() looks at entries_ to choose between the title and "No
  // items".
  headingLines_ = WrappedLines(heading(), noteTitleFont());
  contentLines_ = WrappedLines(content_, noteTextFont());
}

void NoteCard::measure(int width) const {
  if (width == measuredWidth_) {
    return;
  }
  measuredWidth_ = width;
  // At width 200 the inner width is 176, and an entry's text gets 152 of it after the 16 px box
  // and an 8 px gap. The floor of 1 serves the heading and the content on a card no wider than its
  // padding.
  const int inner = std::max(1, width - 2 * kNotePadding);
  int height = hasPicture_ ? kPictureHeight + kNotePadding : kNotePadding;
  height += headingLines_.height(inner);
  for (const Entry& entry : entries_) {
    height += kNoteGap / 2 + std::max(kBoxSide + 4, entry.lines.height(inner - kBoxSide - 8));
  }
  if (!contentLines_.isEmpty()) {
    height += kNoteGap + contentLines_.height(inner);
  }
  height_ = height + kNotePadding;
}

int NoteCard::heightForWidth(int width) const {
  measure(width);
  return height_;
}

QSize NoteCard::sizeHint() const {
  // The kept height belongs to one width: this call replaces a height measured for another, and
  // the next paint measures again at the card's real width.
  return QSize(200, heightForWidth(200));
}

QStringList NoteCard::shownTexts() const {
  QStringList texts{heading()};
  for (const Entry& entry : entries_) {
    texts << (entry.checked ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) + entry.text;
  }
  if (!content_.isEmpty()) {
    texts << content_;
  }
  return texts;
}

void NoteCard::paintEvent(QPaintEvent*) {
  if (!note_) {
    return;
  }
  measure(width());
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const bool dark = Appearance::instance().isDark();
  const QColor fill = QColor::fromRgba(note_->color(dark));
  const QColor ink = inkOn(fill);
  QPainterPath shape;
  // Half a pixel in, so that the 1 px outline, centred on the path, stays inside the widget.
  shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kNoteRadius, kNoteRadius);
  painter.fillPath(shape, fill);
  painter.setPen(QPen(dark ? QColor(255, 255, 255, 28) : QColor(0, 0, 0, 30), 1));
  painter.drawPath(shape);

  int top = kNotePadding;
  if (hasPicture_) {
    painter.save();
    painter.setClipPath(shape);
    const QRect area(0, 0, width(), kPictureHeight);
    if (!picture_.isNull()) {
      // Cropped to fill: scaled to cover the area, centred.
      const QSize covered = picture_.size().scaled(area.size(), Qt::KeepAspectRatioByExpanding);
      // An 800 x 600 picture covers a 200 x 120 area at 200 x 150. QRect::center() rounds down to
      // (99, 59), which the + 1 makes up for: the target starts at (0, -15), centred on the area.
      const QRect target(area.center().x() - covered.width() / 2 + 1,
                         area.center().y() - covered.height() / 2 + 1, covered.width(),
                         covered.height());
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      painter.drawPixmap(target, picture_);
    } else {
      painter.fillRect(area, fill.darker(115));
      if (pictureFailed_) {
        painter.setPen(ink);
        painter.setFont(noteTextFont());
        painter.drawText(area.adjusted(kNotePadding, 0, -kNotePadding, 0),
                         Qt::AlignCenter | Qt::TextWordWrap,
                         QStringLiteral("The picture cannot be shown"));
      }
    }
    painter.restore();
    top = kPictureHeight + kNotePadding;
  }
  const int inner = std::max(1, width() - 2 * kNotePadding);
  painter.setPen(ink);
  headingLines_.draw(painter, QPointF(kNotePadding, top), inner);
  top += headingLines_.height(inner);
  for (const Entry& entry : entries_) {
    top += kNoteGap / 2;
    const int textHeight = entry.lines.height(inner - kBoxSide - 8);
    const int rowHeight = std::max(kBoxSide + 4, textHeight);
    // The 15 px square starts 2.5 px below the row's top, which centres it in the 20 px minimum;
    // beside a taller text it stays near the top.
    const QRectF box(kNotePadding + 0.5, top + 2.5, kBoxSide - 1, kBoxSide - 1);
    painter.setPen(QPen(ink, 1.5));
    painter.setBrush(entry.checked ? ink : QColor(Qt::transparent));
    painter.drawRoundedRect(box, 3, 3);
    if (entry.checked) {
      QPen tick(fill, 2);
      tick.setCapStyle(Qt::RoundCap);
      painter.setPen(tick);
      painter.drawPolyline(QPolygonF{box.topLeft() + QPointF(3.5, 7.5),
                                     box.topLeft() + QPointF(6.5, 10.5),
                                     box.topLeft() + QPointF(11.5, 4.5)});
    }
    painter.setBrush(Qt::NoBrush);
    // The tick was drawn in the card's fill; text drawn with that pen would vanish into the card.
    painter.setPen(ink);
    entry.lines.draw(painter,
                     QPointF(kNotePadding + kBoxSide + 8, top + (rowHeight - textHeight) / 2),
                     inner - kBoxSide - 8);
    top += rowHeight;
  }
  if (!contentLines_.isEmpty()) {
    top += kNoteGap;
    contentLines_.draw(painter, QPointF(kNotePadding, top), inner);
  }
}

// None of the mouse handlers passes the event to QWidget, which would ignore it and let it travel
// on to the parent. Accepted here, a press also brings its moves and its release to this card.
void NoteCard::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    emit menuRequested(event->globalPosition().toPoint());
    return;
  }
  if (event->button() == Qt::LeftButton) {
    press_->press(event->position());
  }
}

void NoteCard::mouseMoveEvent(QMouseEvent* event) {
  press_->move(event->position());
}

void NoteCard::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && press_->release(event->position())) {
    emit tapped();
  }
}
