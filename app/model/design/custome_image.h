#pragma once

#include <optional>

#include "widgets/network_image.h"

// The picture at `imageUrl`, cached on disk, stretched to fill its box; the
// waiting indicator while it loads, "assets/img/l1.png" when it cannot.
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
};
