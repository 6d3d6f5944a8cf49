#include "view/note_task/note_card.h"

#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <limits>

#include "state/appearance.h"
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

int wrappedHeight(const QFont& font, int width, const QString& text) {
  if (text.isEmpty()) {
    return 0;
  }
  return QFontMetrics(font)
      .boundingRect(QRect(0, 0, std::max(width, 1), std::numeric_limits<int>::max() / 2),
                    Qt::TextWordWrap | Qt::AlignLeft, text)
      .height();
}

// Black on light colours, white on dark ones.
QColor inkOn(const QColor& fill) {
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
  const bool samePicture = note_ == note && hasPicture_ == (note && note->image.has_value());
  note_ = std::move(note);
  if (!samePicture) {
    picture_ = QPixmap();
    hasPicture_ = false;
    if (note_ && note_->image) {
      hasPicture_ = true;
      QImage image;
      if (const std::optional<QByteArray> bytes = note_->getImage();
          bytes && image.loadFromData(*bytes)) {
        // Kept small: a card never shows a picture wider than this.
        if (image.width() > kPictureWidthCap) {
          image = image.scaledToWidth(kPictureWidthCap, Qt::SmoothTransformation);
        }
        picture_ = QPixmap::fromImage(image);
      }
    }
  }
  readNote();
  measuredWidth_ = -1;
  updateGeometry();
  update();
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
        entries_.push_back({QString::fromStdString(item.text), item.isChecked});
      }
    } catch (const std::exception&) {
      entries_.clear();  // an entry without a text: shown as none
    }
  }
}

void NoteCard::measure(int width) const {
  if (width == measuredWidth_) {
    return;
  }
  measuredWidth_ = width;
  const int inner = std::max(1, width - 2 * kNotePadding);
  int height = kNotePadding;
  if (hasPicture_) {
    height = kPictureHeight + kNotePadding;
  }
  entryHeights_.clear();
  if (isList() && entries_.empty()) {
    titleHeight_ = wrappedHeight(noteTitleFont(), inner, QStringLiteral("No items"));
  } else {
    titleHeight_ = wrappedHeight(noteTitleFont(), inner, title_);
  }
  height += titleHeight_;
  for (const Entry& entry : entries_) {
    const int rowHeight = std::max(
        kBoxSide + 4, wrappedHeight(noteTextFont(entry.checked), inner - kBoxSide - 8, entry.text));
    entryHeights_.push_back(rowHeight);
    height += kNoteGap / 2 + rowHeight;
  }
  contentHeight_ = wrappedHeight(noteTextFont(), inner, content_);
  if (contentHeight_ > 0) {
    height += kNoteGap + contentHeight_;
  }
  height_ = height + kNotePadding;
}

int NoteCard::heightForWidth(int width) const {
  measure(width);
  return height_;
}

QSize NoteCard::sizeHint() const {
  return QSize(200, heightForWidth(200));
}

QStringList NoteCard::shownTexts() const {
  QStringList texts;
  if (isList() && entries_.empty()) {
    texts << QStringLiteral("No items");
  } else {
    texts << title_;
  }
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
      const QRect target(area.center().x() - covered.width() / 2 + 1,
                         area.center().y() - covered.height() / 2 + 1, covered.width(),
                         covered.height());
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      painter.drawPixmap(target, picture_);
    } else {
      painter.fillRect(area, fill.darker(115));
    }
    painter.restore();
    top = kPictureHeight + kNotePadding;
  }
  const int inner = width() - 2 * kNotePadding;
  painter.setPen(ink);
  painter.setFont(noteTitleFont());
  const QString heading = isList() && entries_.empty() ? QStringLiteral("No items") : title_;
  painter.drawText(QRect(kNotePadding, top, inner, titleHeight_), Qt::TextWordWrap | Qt::AlignLeft,
                   heading);
  top += titleHeight_;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    top += kNoteGap / 2;
    const Entry& entry = entries_[i];
    const int rowHeight = entryHeights_[i];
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
    painter.setPen(ink);
    painter.setFont(noteTextFont(entry.checked));
    painter.drawText(QRect(kNotePadding + kBoxSide + 8, top, inner - kBoxSide - 8, rowHeight),
                     Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter, entry.text);
    top += rowHeight;
  }
  if (contentHeight_ > 0) {
    top += kNoteGap;
    painter.setPen(ink);
    painter.setFont(noteTextFont());
    painter.drawText(QRect(kNotePadding, top, inner, contentHeight_),
                     Qt::TextWordWrap | Qt::AlignLeft, content_);
  }
}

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
