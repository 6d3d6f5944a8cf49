#include "custome_image.h"

#include "waiting_indicator.h"

namespace {

QPixmap errorPicture() {
  return QPixmap(QStringLiteral(":/assets/img/l1.png"));
}

NetworkImage::Args args(const QString& url, QSize size, bool oval, double indicatorSize) {
  NetworkImage::Args result;
  result.url = QUrl(url);
  result.size = size;
  result.fit = oval ? NetworkImage::Fit::cover : NetworkImage::Fit::fill;
  result.oval = oval;
  result.placeholder = [indicatorSize] { return new WaitingIndicator(indicatorSize); };
  result.errorPicture = errorPicture();
  return result;
}

}  // namespace

CustomeImage::CustomeImage(const QString& imageUrl,
                           std::optional<double> height,
                           std::optional<double> width,
                           QWidget* parent)
    : NetworkImage(args(imageUrl,
                        height && width ? QSize(qRound(*width), qRound(*height)) : QSize(),
                        false,
                        50),
                   parent) {
  if (height && !width) {
    setFixedHeight(qRound(*height));
  }
  if (width && !height) {
    setFixedWidth(qRound(*width));
  }
}

CustomeImageCircular::CustomeImageCircular(const QString& imageUrl,
                                           double height,
                                           double width,
                                           QWidget* parent)
    : NetworkImage(args(imageUrl, QSize(qRound(width), qRound(height)), true, 28), parent) {}
