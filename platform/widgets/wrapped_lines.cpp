/*
 * Breaks a text into lines in two stages. The constructor cuts it into words and stores their
 * widths; a request for a width then packs those words into lines and caches the result, which
 * measuring and drawing share. Only a word wider than the line needs the font again.
 */
#include "widgets/wrapped_lines.h"

#include <QPainter>
#include <algorithm>

WrappedLines::WrappedLines(const QString& text, const QFont& font) : text_(text), font_(font) {
  const QFontMetrics metrics(font_);
  lineSpacing_ = metrics.height();
  ascent_ = metrics.ascent();
  const int space = metrics.horizontalAdvance(QLatin1Char(' '));
  int at = 0;
  const int size = static_cast<int>(text_.size());
  // Each turn takes a word, the spaces after it and at most one newline, any of which may be
  // missing. Leading spaces or a blank line therefore give a piece of length 0, and each turn
  // still moves on by at least one character.
  while (at < size) {
    Piece piece;
    piece.start = at;
    while (at < size && text_[at] != QLatin1Char(' ') && text_[at] != QLatin1Char('\n')) {
      ++at;
    }
    piece.length = at - piece.start;
    piece.advance = metrics.horizontalAdvance(text_.mid(piece.start, piece.length));
    while (at < size && text_[at] == QLatin1Char(' ')) {
      piece.spaceAfter += space;
      ++at;
    }
    if (at < size && text_[at] == QLatin1Char('\n')) {
      piece.breakAfter = true;
      ++at;
    }
    pieces_.push_back(piece);
  }
}

void WrappedLines::splitWord(const Piece& piece, int width, std::vector<Line>& lines) const {
  const QFontMetrics metrics(font_);
  Line line{piece.start, 0};
  int used = 0;
  for (int i = piece.start; i < piece.start + piece.length; ++i) {
    const int advance = metrics.horizontalAdvance(text_[i]);
    // A line takes its first character even when that is wider than the line, so no empty line is
    // produced.
    if (line.length > 0 && used + advance > width) {
      lines.push_back(line);
      line = {i, 0};
      used = 0;
    }
    ++line.length;
    used += advance;
  }
  lines.push_back(line);
}

const std::vector<WrappedLines::Line>& WrappedLines::linesFor(int width) const {
  if (width == linesWidth_) {
    return lines_;
  }
  linesWidth_ = width;
  lines_.clear();
  bool open = false;  // a line is being filled
  Line line;
  int used = 0;
  int pendingSpace = 0;
  for (const Piece& piece : pieces_) {
    // The spaces before a word count only if the word joins the line. With 30 used, a space of 4
    // and a word of 16, a width of 50 just fits; at 49 the word starts a new line and the space is
    // dropped.
    if (open && used + pendingSpace + piece.advance <= width) {
      line.length = piece.start + piece.length - line.start;
      used += pendingSpace + piece.advance;
    } else {
      if (open) {
        lines_.push_back(line);
      }
      if (piece.advance > width && piece.length > 1) {
        splitWord(piece, width, lines_);
        // The tail of a split word is taken back as the open line, so that following words can
        // continue on it.
        line = lines_.back();
        lines_.pop_back();
        used = QFontMetrics(font_).horizontalAdvance(text_.mid(line.start, line.length));
      } else {
        line = {piece.start, piece.length};
        used = piece.advance;
      }
      open = true;
    }
    pendingSpace = piece.spaceAfter;
    if (piece.breakAfter) {
      lines_.push_back(line);
      open = false;
      used = pendingSpace = 0;
      line = {piece.start + piece.length, 0};
    }
  }
  // A text ending in a newline gets a last empty line: "a\n" makes two lines.
  if (open || (!pieces_.empty() && pieces_.back().breakAfter)) {
    lines_.push_back(line);
  }
  return lines_;
}

int WrappedLines::height(int width) const {
  return text_.isEmpty() ? 0 : static_cast<int>(linesFor(width).size()) * lineSpacing_;
}

void WrappedLines::draw(QPainter& painter, QPointF topLeft, int width) const {
  painter.setFont(font_);
  qreal baseline = topLeft.y() + ascent_;
  for (const Line& line : linesFor(width)) {
    painter.drawText(QPointF(topLeft.x(), baseline), text_.mid(line.start, line.length));
    baseline += lineSpacing_;
  }
}
