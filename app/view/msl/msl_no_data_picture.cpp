/*
 * Wraps the no-data picture in a padded box and scales it to a fixed height, with a stretch below
 * that keeps it at the top.
 */
#include "view/msl/msl_no_data_picture.h"

#include <QVBoxLayout>

#include "model/function/status_picture.h"

namespace {

constexpr int kMslNoDataHeight = 200;

}  // namespace

QWidget* mslNoDataPicture(QWidget* parent) {
  auto* view = new QWidget(parent);
  view->setObjectName(QStringLiteral("noDataPicture"));
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(0, 16, 0, 16);
  auto* picture = new StatusPicture(QStringLiteral(":/assets/img/No_data.png"), view);
  const QSize full = picture->sizeHint();
  // Multiplying before dividing keeps the integer ratio from being cut to a whole number too
  // early.
  picture->setFixedSize(full.width() * kMslNoDataHeight / StatusPicture::kHeight, kMslNoDataHeight);
  column->addWidget(picture, 0, Qt::AlignHCenter);
  column->addStretch(1);
  return view;
}
