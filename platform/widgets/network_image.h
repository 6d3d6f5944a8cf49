#pragma once

#include <QPixmap>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>

class BoundedBody;
class QNetworkAccessManager;
class QNetworkReply;

// A picture fetched over the network and kept in an on-disk cache (the
// user's cache folder, "images"), painted into its box. Only http and https
// addresses are fetched; any other fails at once; a picture of more than
// AnswerLimits::pictureBytes fails when that much has come. While it loads the
// placeholder widget fills the box; when it cannot be loaded the error
// picture is painted instead. UI thread only.
class NetworkImage : public QWidget {
  Q_OBJECT

 public:
  enum class Fit { fill, cover };
  enum class State { loading, loaded, failed };

  struct Args {
    QUrl url{};
    QSize size{};  // an invalid size lets the layout decide
    Fit fit = Fit::fill;
    bool oval = false;
    std::function<QWidget*()> placeholder{};
    QPixmap errorPicture{};
  };

  explicit NetworkImage(Args args, QWidget* parent = nullptr);

  State state() const { return state_; }
  const QPixmap& picture() const { return picture_; }
  QWidget* placeholder() const { return placeholder_; }

  QSize sizeHint() const override;

  // The manager shared by every picture, with the disk cache (its folders
  // the owner's only).
  static QNetworkAccessManager* manager();
  // Starts fetching a picture through it; `body` reads the answer, up to
  // AnswerLimits::pictureBytes. The reply is the caller's.
  static QNetworkReply* fetchPicture(const QUrl& url, BoundedBody** body);

 signals:
  void stateChanged(NetworkImage::State state);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fetch();
  void finish(const QByteArray& bytes, bool ok);

  Args args_{};
  State state_ = State::loading;
  QPixmap picture_{};
  QPointer<QWidget> placeholder_{};
};
