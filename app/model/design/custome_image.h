#pragma once

#include <optional>

#include "widgets/network_image.h"

// The picture at `imageUrl`, cached on disk, whole inside its box and centred
// (never stretched out of its shape); the waiting indicator while it loads,
// "assets/img/l1.png" (whole inside the box) when it cannot.
class CustomeImage : public NetworkImage {
  Q_OBJECT

 public:
  CustomeImage(const QString& imageUrl,
               std::optional<double> height = std::nullopt,
               std::optional<double> width = std::nullopt,
               QWidget* parent = nullptr);
};

// The same picture clipped to an oval and scaled to cover the box, with a
// smaller waiting indicator.
class CustomeImageCircular : public NetworkImage {
  Q_OBJECT

 public:
  CustomeImageCircular(const QString& imageUrl,
                       double height,
                       double width,
                       QWidget* parent = nullptr);

 protected:
  CustomeImageCircular(NetworkImage::Args args, QWidget* parent);
};

// A colleague's round photo; a colleague without one (an address without a
// file name) shows a person's outline in the theme's colours, and nothing is
// asked of the backend.
class ColleaguePhoto : public CustomeImageCircular {
  Q_OBJECT

 public:
  ColleaguePhoto(const QString& imageUrl, double side, QWidget* parent = nullptr);
};

// The person's outline of a colleague without a photo, in the theme in effect.
void paintColleagueWithoutPhoto(QPainter& painter, const QRectF& box);
