#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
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
// 5600); pictures whose format cannot be decoded at a smaller scale are
// decoded as they are stored (a palette picture at one byte a pixel) and
// reduced in bands of a few rows.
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

  // The same decoding, on the calling thread.
  static Result decodeNow(const QByteArray& bytes, Target target);

  // The size a picture of `natural` pixels takes for `target`.
  static QSize targetSize(QSize natural, Target target);

  // `source` made `size` large without a 32-bit copy of all of it.
  static QImage reduce(const QImage& source, QSize size);
};
