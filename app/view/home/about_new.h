#pragma once

#include <QList>
#include <QPointer>

#include "state/screen.h"

class QLabel;

// The about page ("/AboutNew"): the app bar "Kestalon" with the back arrow,
// then what the product is for and its six key features.
class AboutNew : public Screen {
  Q_OBJECT

 public:
  explicit AboutNew(QWidget* parent = nullptr);

  void refresh() override;

 private:
  QList<QPointer<QLabel>> headings_;
  QList<QPointer<QLabel>> paragraphs_;
};
