#pragma once

#include <QImage>
#include <QSize>

class QIODevice;

// A PNG read one row at a time and averaged down as the rows come, so that
// a picture of any size costs a row of its pixels and the small image made of
// it: 12000 x 12000 would take 576 MB decoded whole. Reentrant; any thread.
struct PngRows {
  enum class Outcome {
    reduced,      // `image` holds the picture at the size asked for
    notStreamed,  // an interlaced PNG, whose rows come in seven passes: not read
    broken,       // not a PNG, or its data ends or fails before its last row
  };
  Outcome outcome = Outcome::broken;
  QImage image;

  // Reads the PNG from where `device` stands and makes it `size` large (each
  // side no larger than the picture's). `device` is left wherever the reading
  // stopped.
  static PngRows reduce(QIODevice* device, QSize size);
};
