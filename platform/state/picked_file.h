#pragma once

#include <QIODevice>
#include <QString>
#include <memory>

// A file chosen by the user, as the file picker describes it. The stream is
// set when the picker was asked for one; it is an open, random-access device
// (a QFile) so that an upload can stream it with a known length. Shared by
// whoever holds the description; UI thread only.
struct PickedFile {
  QString name;  // without its folder
  qint64 size = 0;
  QString path;
  std::shared_ptr<QIODevice> readStream;
};
