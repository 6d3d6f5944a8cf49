#include "calendar_card_line.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QTextLine>
#include <QTextOption>
#include <algorithm>

namespace {

const QString& ellipsis() {
  static const QString mark(QChar(0x2026));
  return mark;
}

// The ellipsis shaped once for each font, from the left end of its line: the cards of a page
// share two fonts.
struct ShapedEllipsis {
  QGlyphRun run;
  qreal width = 0;
};

const ShapedEllipsis& ellipsisIn(const QFont& font) {
  static QHash<QString, ShapedEllipsis> shaped;
  const QString key = font.key();
  auto found = shaped.find(key);
  if (found == shaped.end()) {
    QTextLayout layout(ellipsis(), font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    ShapedEllipsis mark;
    if (line.isValid()) {
      const QList<QGlyphRun> runs = line.glyphRuns();
      mark = {runs.isEmpty() ? QGlyphRun() : runs.first(), line.naturalTextWidth()};
    }
    found = shaped.insert(key, mark);
  }
  return *found;
}

// Left to right only: no character of a right-to-left script, no Arabic digit and no
// direction mark, so that every start of the text is drawn where the whole text draws it.
bool leftToRightOnly(const QString& text) {
  for (const QChar each : text) {
    switch (each.direction()) {
      case QChar::DirR:
      case QChar::DirAL:
      case QChar::DirAN:
      case QChar::DirLRE:
      case QChar::DirLRO:
      case QChar::DirRLE:
      case QChar::DirRLO:
      case QChar::DirPDF:
      case QChar::DirLRI:
      case QChar::DirRLI:
      case QChar::DirFSI:
      case QChar::DirPDI:
        return false;
      default:
        break;
    }
  }
  return true;
}

std::unique_ptr<QTextLayout> laidOut(const QString& text, const QFont& font) {
  auto layout = std::make_unique<QTextLayout>(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout->setTextOption(option);
  layout->setCacheEnabled(true);
  layout->beginLayout();
  QTextLine line = layout->createLine();
  if (line.isValid()) {
    line.setPosition(QPointF(0, 0));
  }
  layout->endLayout();
  return layout;
}

}  // namespace

CalendarCardLine::CalendarCardLine(const QString& text, const QFont& font)
    : text_(text), font_(font), oneWay_(leftToRightOnly(text)) {}

CalendarCardLine::~CalendarCardLine() = default;

void CalendarCardLine::shape() const {
  if (whole_) {
    return;
  }
  whole_ = laidOut(text_, font_);
  const QTextLine line = whole_->lineAt(0);
  if (line.isValid()) {
    width_ = line.naturalTextWidth();
    // Drawn as glyphs: laying a shaped text out again at each paint cost as much as shaping.
    runs_ = line.glyphRuns();
  }
  const ShapedEllipsis& mark = ellipsisIn(font_);
  ellipsis_ = mark.run;
  ellipsisWidth_ = mark.width;
}

qreal CalendarCardLine::naturalWidth() const {
  shape();
  return width_;
}

int CalendarCardLine::cutWithin(qreal room) const {
  const QTextLine line = whole_->lineAt(0);
  int end = line.xToCursor(room, QTextLine::CursorBetweenCharacters);
  while (end > 0 && line.cursorToX(end) > room) {
    end = whole_->previousCursorPosition(end);
  }
  return end;
}

QString CalendarCardLine::shownAt(qreal width) const {
  if (text_.isEmpty() || naturalWidth() <= width) {
    return text_;
  }
  if (oneWay_) {
    return text_.left(cutWithin(width - ellipsisWidth_)) + ellipsis();
  }
  return cutAgain(width)->text();
}

std::unique_ptr<QTextLayout> CalendarCardLine::cutAgain(qreal width) const {
  // A text of both directions, cut, can come out wider than asked: cut it shorter by what it
  // overran until it fits.
  qreal room = width;
  std::unique_ptr<QTextLayout> cut;
  for (int tries = 0; tries < 4; ++tries) {
    cut = laidOut(QFontMetricsF(font_).elidedText(text_, Qt::ElideRight, room), font_);
    const qreal over = (cut->lineCount() > 0 ? cut->lineAt(0).naturalTextWidth() : 0) - width;
    if (over <= 0 || room <= 0) {
      break;
    }
    room -= std::max<qreal>(over, 1);
  }
  return cut;
}

void CalendarCardLine::draw(QPainter& painter, QPointF at, qreal width) const {
  if (text_.isEmpty()) {
    return;
  }
  if (naturalWidth() <= width) {
    for (const QGlyphRun& run : runs_) {
      painter.drawGlyphRun(at, run);
    }
    return;
  }
  if (oneWay_) {
    if (cutWidth_ != width) {
      const int end = cutWithin(width - ellipsisWidth_);
      const QTextLine line = whole_->lineAt(0);
      cutRuns_ = line.glyphRuns(0, end);
      cutAt_ = line.cursorToX(end);
      cutWidth_ = width;
    }
    for (const QGlyphRun& run : cutRuns_) {
      painter.drawGlyphRun(at, run);
    }
    painter.drawGlyphRun(QPointF(at.x() + cutAt_, at.y()), ellipsis_);
    return;
  }
  if (cutWidth_ != width) {
    const std::unique_ptr<QTextLayout> cut = cutAgain(width);
    cutRuns_ = cut->lineCount() > 0 ? cut->lineAt(0).glyphRuns() : QList<QGlyphRun>();
    cutWidth_ = width;
  }
  for (const QGlyphRun& run : cutRuns_) {
    painter.drawGlyphRun(at, run);
  }
}
