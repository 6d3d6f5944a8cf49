#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <atomic>
#include <functional>
#include <memory>

// Turns the bytes of a fetched picture into an image of the size it is shown
// at, never keeping it at the size the file holds: a picture of 5600 x 5600
// shown in a box of 80 x 80 costs 80 x 80. Decoding runs off the UI thread,
// one picture at a time, so that the full-size images of many pictures never
// stand in memory together; each full-size image is dropped as soon as its
// small one is made. Qt's reader, asked for a scaled PNG, decodes it whole and
// scales it through a 32-bit copy of the whole picture (125 MB for 5600 x
// 5600): a PNG is read here a row at a time and averaged down as its rows
// come (PngRows), so its size costs time, never memory. A JPEG is decoded at
// a fraction of its scale by its own reader. Other formats, and interlaced
// PNGs, are decoded as they are stored, within Qt's limit for one picture,
// and reduced in bands of a few rows.
class QIODevice;

class PictureDecoder {
 public:
  // Where the picture goes, in device pixels: `mode` says how it meets the
  // box (stretched to it, within it, or covering it). A picture is never
  // made larger than it is.
  struct Target {
    QSize box;
    Qt::AspectRatioMode mode = Qt::IgnoreAspectRatio;
  };

  struct Result {
    QImage image;   // null when the bytes are no readable picture
    QSize natural;  // the size the file holds, from its header
    // Null for its size alone: a format decoded whole that passes Qt's limit.
    bool tooLarge = false;
  };

  // Set to false by the asker when it no longer wants the picture: a
  // picture not begun by then is not decoded.
  using Wanted = std::shared_ptr<std::atomic_bool>;

  // Decodes `bytes` for `target` on the decoding thread and hands the result
  // to `done` on the UI thread, while `context` lives. Call from the UI thread.
  static Wanted decode(QByteArray bytes,
                       Target target,
                       QObject* context,
                       std::function<void(Result)> done);

  // The picture of `bytes` for `target` as made before (Qt's pixmap cache,
  // by the bytes' hash), or, when none was, null: the decoding is started
  // and `done` gets the pixmap (null when the bytes are no readable picture)
  // on the UI thread while `context` lives, unless `*wanted` is set to false
  // first. For pictures held in memory (a note's); UI thread only.
  static QPixmap decodeCached(const QByteArray& bytes,
                              Target target,
                              QObject* context,
                              std::function<void(const QPixmap&)> done,
                              Wanted* wanted);

  // decode() awaited, for a controller's coroutine. Call from the UI thread.
  static QCoro::Task<Result> decodeApart(QByteArray bytes, Target target);

  // The same decoding, on the calling thread.
  static Result decodeNow(const QByteArray& bytes, Target target);
  // The picture that `device` (open, at its start, able to seek) reads.
  static Result decodeNow(QIODevice* device, Target target);

  // Runs `work` on the decoding thread in its turn among the pictures: a test
  // that blocks there holds every picture asked for after it.
  static void runInTurn(std::function<void()> work);

  // The size a picture of `natural` pixels takes for `target`.
  static QSize targetSize(QSize natural, Target target);

  // `source` made `size` large without a 32-bit copy of all of it.
  static QImage reduce(const QImage& source, QSize size);
};
