#pragma once

#include <QImage>
#include <QSize>
#include <vector>

// The rows of a picture, top to bottom, as 8-bit RGB with its transparency
// laid on white paper, at a size no larger than the picture's on either side:
// a smaller one averages the source pixels each target pixel covers (their
// share of it, exactly). A strip of source lines is converted at a time, so
// the picture is never copied whole. Holds a reference to the picture, which
// must outlive it; any single thread.
class PictureRows {
 public:
  PictureRows(const QImage& picture, QSize size);

  // The next row, 3 bytes a pixel; valid until the next call. Call it
  // `size.height()` times.
  const uchar* next();

 private:
  const uchar* sourceLine(int y);
  void addSourceRow(const uchar* line, float here, float below);

  const QImage& picture_;
  QSize size_;
  QImage strip_;
  int stripTop_ = -1;
  int sourceRow_ = 0;
  int targetRow_ = 0;
  // Per source column: the target column it starts in and its share of it;
  // the rest of it falls into the next target column.
  std::vector<int> column_;
  std::vector<float> columnShare_;
  std::vector<float> columnRest_;
  // Sums of the target row being made and of the one below it.
  std::vector<float> row_;
  std::vector<float> below_;
  std::vector<float> reduced_;
  std::vector<uchar> out_;
};
