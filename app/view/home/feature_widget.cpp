/*
 * Builds one entry of the about page from two word-wrapped labels and styles both through a shared
 * function. That function reads the colour of the current theme when it is called, so the widget
 * asks for the styles again at every themeChanged instead of storing them.
 */
#include "view/home/feature_widget.h"

#include <QLabel>
#include <QVBoxLayout>

#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "widgets/plain_text.h"

TextStyle aboutTextStyle(int size, QFont::Weight weight) {
  QFont font(QStringLiteral("Ubuntu"));
  font.setPixelSize(size);
  font.setWeight(weight);
  return {font, AppTheme::current().onSurface};
}

FeatureWidget::FeatureWidget(const QString& title, const QString& description, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("featureWidget"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 16, 0, 0);
  column->setSpacing(8);
  title_ = new PlainLabel(title, this);
  title_->setObjectName(QStringLiteral("featureTitle"));
  title_->setWordWrap(true);
  description_ = new PlainLabel(description, this);
  description_->setObjectName(QStringLiteral("featureText"));
  description_->setWordWrap(true);
  column->addWidget(title_);
  column->addWidget(description_);
  restyle();
  // With `this` as context the connection ends with the widget, so the lambda cannot run on a
  // deleted one.
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] { restyle(); });
}

void FeatureWidget::restyle() {
  aboutTextStyle(16, QFont::Bold).applyTo(title_);
  aboutTextStyle(14, QFont::Normal).applyTo(description_);
}
