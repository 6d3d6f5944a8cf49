#pragma once

#include <QFont>
#include <QWidget>

#include "model/theme/apptextstyle.h"

class QLabel;

// The text of the about page: Ubuntu of `size` pixels in the theme's text
// colour.
TextStyle aboutTextStyle(int size, QFont::Weight weight);

// One entry of the about page: a gap of 16, the title (16, bold), a gap of 8
// and the paragraph (14).
class FeatureWidget : public QWidget {
  Q_OBJECT

 public:
  FeatureWidget(const QString& title, const QString& description, QWidget* parent = nullptr);

  QLabel* titleLabel() const { return title_; }
  QLabel* descriptionLabel() const { return description_; }

 private:
  void restyle();

  QLabel* title_{};
  QLabel* description_{};
};
