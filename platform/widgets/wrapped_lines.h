#pragma once

#include <QFontMetrics>
#include <QString>
#include <vector>

class QPainter;

// A text broken into lines at spaces (a word wider than the line is broken
// between its characters; a newline always breaks), from advances measured
// once: finding the lines for another width is arithmetic, so that many
// texts reflow within a frame. Measuring and drawing use the same lines.
// A plain value; UI thread (fonts).
class WrappedLines {
 public:
  WrappedLines() = default;
  WrappedLines(const QString& text, const QFont& font);

  bool isEmpty() const { return text_.isEmpty(); }
  // The height of the lines at `width`: each is one line spacing high.
  int height(int width) const;
  // Draws the lines at `width` from `topLeft`, in the painter's pen and this font.
  void draw(QPainter& painter, QPointF topLeft, int width) const;

 private:
  struct Piece {
    int start = 0;
    int length = 0;
    int advance = 0;          // the word's width
    int spaceAfter = 0;       // the width of the spaces after it
    bool breakAfter = false;  // a newline follows
  };
  struct Line {
    int start = 0;
    int length = 0;
  };
  // Breaks the lines for `width`, kept until another width is asked for.
  const std::vector<Line>& linesFor(int width) const;
  void splitWord(const Piece& piece, int width, std::vector<Line>& lines) const;

  QString text_;
  QFont font_;
  int lineSpacing_ = 0;
  int ascent_ = 0;
  std::vector<Piece> pieces_;
  mutable int linesWidth_ = -1;
  mutable std::vector<Line> lines_;
};
