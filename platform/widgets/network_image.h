#pragma once

#include <QPixmap>
#include <QPointer>
#include <QRectF>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

#include "widgets/picture_decoder.h"

class BoundedBody;
class QPainter;
class QNetworkAccessManager;
struct PendingPicture;
class QNetworkReply;

// A picture fetched over the network and kept in an on-disk cache (the
// user's cache folder, "images"), painted into its box. Only http and https
// addresses are fetched; any other fails at once; a picture of more than
// AnswerLimits::pictureBytes fails when that much has come. The picture is
// kept at the size it is shown, never at the size its file holds
// (PictureDecoder, off the UI thread): the box, where the widget's size is
// fixed, and the screen's extent where it is not; a widget with no fixed
// size keeps the picture within the screen, in its own proportions. Widgets
// of one address and one box share one fetch and one decoding. The picture
// keeps its shape: it covers the box, cropped (cover), or lies whole inside
// it, the rest left clear (contain). While it loads the placeholder widget
// fills the box; when it cannot be loaded the error picture is painted
// instead, whole inside the box. An address that names no file (a record
// without a picture) is never asked for: `drawMissing` paints the box, or
// else the error picture. UI thread only.
class NetworkImage : public QWidget {
  Q_OBJECT

 public:
  enum class Fit { contain, cover };
  enum class State { loading, loaded, failed };

  struct Args {
    QUrl url{};
    QSize size{};  // an invalid size lets the layout decide
    Fit fit = Fit::contain;
    bool oval = false;
    std::function<QWidget*()> placeholder{};
    QPixmap errorPicture{};
    // Paints the box of an address without a file name.
    std::function<void(QPainter&, const QRectF&)> drawMissing{};
  };

  explicit NetworkImage(Args args, QWidget* parent = nullptr);
  ~NetworkImage() override;

  State state() const { return state_; }
  // Failed without a request: the address names no file.
  bool missing() const { return missing_; }
  // The picture as kept, at most the size it is shown at (device pixels).
  const QPixmap& picture() const { return picture_; }
  // The size the picture's file holds; invalid until it is loaded.
  QSize naturalSize() const { return natural_; }
  QWidget* placeholder() const { return placeholder_; }

  QSize sizeHint() const override;

  // The manager shared by every picture, with the disk cache (its folders
  // the owner's only).
  static QNetworkAccessManager* manager();
  // Starts fetching a picture through it; `body` reads the answer, up to
  // AnswerLimits::pictureBytes. The reply is the caller's.
  static QNetworkReply* fetchPicture(const QUrl& url, BoundedBody** body);
  // Whether `url` is one to fetch at all: http or https, a host, and a file
  // name after its last "/" (".../upload/image/" of a record without a
  // photo names none).
  static bool isFetchable(const QUrl& url);

 signals:
  void stateChanged(NetworkImage::State state);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend struct PendingPicture;

  void fetch();
  // What the picture is decoded for: the box in device pixels, and how the
  // picture meets it.
  PictureDecoder::Target target() const;
  void finish(const QPixmap& picture, QSize natural);

  Args args_{};
  State state_ = State::loading;
  QPixmap picture_{};
  QSize natural_{};
  std::shared_ptr<PendingPicture> pending_{};
  bool missing_ = false;
  QPointer<QWidget> placeholder_{};
};
