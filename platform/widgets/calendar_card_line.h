#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QString>
#include <QTextLayout>
#include <memory>

class QPainter;

// One line of a calendar card's text, drawn cut with an ellipsis at its end ("…") when it is
// wider than the room it is given. A text of one direction, left to right, is shaped once and
// cut at any width without shaping it again: the week and timeline views give every card a new
// width at each resize, and cutting each text anew took most of their repaint. Other texts
// (right to left, mixed) are cut and shaped again for each new width, until they fit in it. A plain
// value owned by its card; UI thread only.
class CalendarCardLine {
 public:
  CalendarCardLine() = default;
  CalendarCardLine(const QString& text, const QFont& font);
  CalendarCardLine(CalendarCardLine&&) noexcept = default;
  CalendarCardLine& operator=(CalendarCardLine&&) noexcept = default;
  ~CalendarCardLine();

  const QString& text() const { return text_; }
  // The width of the whole text.
  qreal naturalWidth() const;
  // Draws the line with its top left at `at`, cut to `width`.
  void draw(QPainter& painter, QPointF at, qreal width) const;
  // What draw shows at `width`: the text, or its start and the ellipsis.
  QString shownAt(qreal width) const;

 private:
  void shape() const;
  // The end of the longest start of the text (a cursor position) that fits in `room`, for a
  // text that is cut without shaping it again.
  int cutWithin(qreal room) const;
  // The text cut and shaped again for `width`.
  std::unique_ptr<QTextLayout> cutAgain(qreal width) const;

  QString text_{};
  QFont font_{};
  bool oneWay_ = false;  // left to right only: cut from the shaping of the whole text
  // Shaped at the first use: a card built on a scroll may leave the view unpainted.
  mutable std::unique_ptr<QTextLayout> whole_{};
  mutable qreal width_ = 0;
  mutable QList<QGlyphRun> runs_{};
  mutable QGlyphRun ellipsis_{};
  mutable qreal ellipsisWidth_ = 0;
  // The glyphs drawn at the last width that cut the text, and where its ellipsis goes.
  mutable QList<QGlyphRun> cutRuns_{};
  mutable qreal cutAt_ = 0;
  mutable qreal cutWidth_ = -1;
};
