/*
 * Picture widgets that hand NetworkImage different arguments. args() makes the common set, in
 * which the fit follows from the shape: an oval is covered, a rectangle shows the whole picture.
 * The constructors add size and indicator size, and ColleaguePhoto also replaces what is drawn for
 * a missing photo.
 */
#include "custome_image.h"

#include <QPainter>

#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "waiting_indicator.h"
#include "widgets/person_placeholder.h"

namespace {

QPixmap errorPicture() {
  return QPixmap(QStringLiteral(":/assets/img/l1.png"));
}

NetworkImage::Args args(const QString& url, QSize size, bool oval, double indicatorSize) {
  NetworkImage::Args result;
  result.url = QUrl(url);
  result.size = size;
  result.fit = oval ? NetworkImage::Fit::cover : NetworkImage::Fit::contain;
  result.oval = oval;
  // The size is captured by value because the lambda outlives this call.
  result.placeholder = [indicatorSize] { return new WaitingIndicator(indicatorSize); };
  result.errorPicture = errorPicture();
  return result;
}

}  // namespace

// The theme is read at each painting, so a repaint is enough to change the colours.
void paintColleagueWithoutPhoto(QPainter& painter, const QRectF& box) {
  if (Appearance::instance().isDark()) {
    paintPersonPlaceholder(painter, box, QColor(0x4A, 0x4A, 0x4A), AppColor::peach);
  } else {
    paintPersonPlaceholder(painter, box, AppColor::peach, AppColor::darkCanvas);
  }
}

// The base gets a size only when both sides are given. With a height of 40.6 alone it gets an
// invalid QSize and the height is fixed at 41, leaving the width to the layout.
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

CustomeImageCircular::CustomeImageCircular(NetworkImage::Args args, QWidget* parent)
    : NetworkImage(std::move(args), parent) {}

// The arguments are completed in a lambda called on the spot, because drawMissing has to be in
// place before the base is constructed. The box is square: a side of 39.5 gives 40 by 40.
ColleaguePhoto::ColleaguePhoto(const QString& imageUrl, double side, QWidget* parent)
    : CustomeImageCircular(
          [&] {
            NetworkImage::Args made = args(imageUrl, QSize(qRound(side), qRound(side)), true, 28);
            made.drawMissing = [](QPainter& painter, const QRectF& box) {
              paintColleagueWithoutPhoto(painter, box);
            };
            return made;
          }(),
          parent) {}
