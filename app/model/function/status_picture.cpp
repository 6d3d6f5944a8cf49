/*
 * Builds the centred column of picture and text, and the widget that draws the picture. The widget
 * loads its pixmap once, derives its preferred width from the pixmap's proportions, and paints it
 * scaled to the rectangle the layout grants.
 */
#include "model/function/status_picture.h"

#include <QPainter>
#include <QVBoxLayout>

#include "model/theme/apptextstyle.h"
#include "widgets/plain_text.h"

StatusPicture::StatusPicture(const QString& resource, QWidget* parent)
    : QWidget(parent), pixmap_(resource) {
  setObjectName(QStringLiteral("statusPicture"));
  setProperty("resource", resource);
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QSize StatusPicture::sizeHint() const {
  if (pixmap_.isNull() || pixmap_.height() == 0) {
    // A resource that fails to load still gets a square box, and the division below never sees a
    // zero height.
    return {kHeight, kHeight};
  }
  // Multiplying first keeps the integer result exact: 600 x 400 gives 300 * 600 / 400 = 450, while
  // 600 / 400 first would give 1.
  return {kHeight * pixmap_.width() / pixmap_.height(), kHeight};
}

QSize StatusPicture::minimumSizeHint() const {
  return {1, kHeight};
}

void StatusPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(rect(), pixmap_);
}

QWidget* statusColumn(const QString& resource,
                      const QString& text,
                      const TextStyle& style,
                      QWidget* parent) {
  auto* view = new QWidget(parent);
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(0, 0, 0, 0);
  // Shares the spare height equally with the stretch at the end, which centres the content
  // vertically.
  column->addStretch(1);
  if (!resource.isEmpty()) {
    column->addWidget(new StatusPicture(resource, view), 0, Qt::AlignHCenter);
  }
  if (!text.isEmpty()) {
    auto* label = new PlainLabel(text, view);
    label->setObjectName(QStringLiteral("statusText"));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setContentsMargins(10, 10, 10, 10);
    style.applyTo(label);
    column->addWidget(label);
  }
  column->addStretch(1);
  return view;
}
