#include "model/function/picture_rows.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Lines converted at a time: a small fraction of the picture.
constexpr int kStripLines = 64;

}  // namespace

PictureRows::PictureRows(const QImage& picture, QSize size)
    : picture_(picture), size_(size.boundedTo(picture.size())) {
  if (size_ == picture_.size()) {
    return;
  }
  const qint64 from = picture_.width();
  const qint64 to = size_.width();
  column_.resize(from);
  columnShare_.resize(from);
  columnRest_.resize(from);
  // Source column x spans [x, x + 1) * to / from of the target, at most one
  // target column wide; counted in units of 1 / from to stay exact.
  for (qint64 x = 0; x < from; ++x) {
    const qint64 start = x * to;
    const qint64 end = start + to;
    const qint64 column = start / from;
    const qint64 split = std::min(end, (column + 1) * from);
    column_[x] = static_cast<int>(column);
    columnShare_[x] = float(split - start) / float(from);
    columnRest_[x] = float(end - split) / float(from);
  }
  row_.assign(size_t(to) * 3, 0.f);
  below_.assign(size_t(to) * 3, 0.f);
  reduced_.assign(size_t(to + 1) * 3, 0.f);
  out_.resize(size_t(to) * 3);
}

const uchar* PictureRows::sourceLine(int y) {
  if (stripTop_ < 0 || y < stripTop_ || y >= stripTop_ + strip_.height()) {
    const int width = picture_.width();
    const int lines = std::min(kStripLines, picture_.height() - y);
    if (picture_.hasAlphaChannel()) {
      // Transparency shows the page's white, as on paper.
      strip_ = QImage(width, lines, QImage::Format_RGB32);
      strip_.fill(Qt::white);
      QPainter painter(&strip_);
      painter.drawImage(QPoint(0, 0), picture_, QRect(0, y, width, lines));
      painter.end();
      strip_ = std::move(strip_).convertToFormat(QImage::Format_RGB888);
    } else {
      strip_ = picture_.copy(0, y, width, lines).convertToFormat(QImage::Format_RGB888);
    }
    stripTop_ = y;
  }
  return strip_.constScanLine(y - stripTop_);
}

void PictureRows::addSourceRow(const uchar* line, float here, float below) {
  std::fill(reduced_.begin(), reduced_.end(), 0.f);
  const qsizetype from = picture_.width();
  for (qsizetype x = 0; x < from; ++x) {
    float* into = reduced_.data() + size_t(column_[x]) * 3;
    const float share = columnShare_[x];
    const float rest = columnRest_[x];
    for (int c = 0; c < 3; ++c) {
      const float value = line[x * 3 + c];
      into[c] += share * value;
      into[c + 3] += rest * value;  // 0 for the last column: the spare one stays empty
    }
  }
  for (size_t i = 0; i < row_.size(); ++i) {
    row_[i] += here * reduced_[i];
    below_[i] += below * reduced_[i];
  }
}

const uchar* PictureRows::next() {
  if (column_.empty()) {
    return sourceLine(targetRow_++);
  }
  const qint64 from = picture_.height();
  const qint64 to = size_.height();
  // Source row y spans [y, y + 1) * to / from of the target, at most one row high.
  while (sourceRow_ < from && qint64(sourceRow_) * to < qint64(targetRow_ + 1) * from) {
    const qint64 start = qint64(sourceRow_) * to;
    const qint64 end = start + to;
    const qint64 split = std::min(end, qint64(targetRow_ + 1) * from);
    addSourceRow(sourceLine(sourceRow_), float(split - start) / float(from),
                 float(end - split) / float(from));
    ++sourceRow_;
  }
  for (size_t i = 0; i < out_.size(); ++i) {
    out_[i] = static_cast<uchar>(std::clamp(std::lround(row_[i]), 0L, 255L));
  }
  row_.swap(below_);
  std::fill(below_.begin(), below_.end(), 0.f);
  ++targetRow_;
  return out_.data();
}
