#pragma once

#include <QList>
#include <QPair>
#include <QWidget>

// One page holding every shared piece, in sections named for the screenshots.
class GalleryPage : public QWidget {
  Q_OBJECT

 public:
  explicit GalleryPage(QWidget* parent = nullptr);

  // The sections by name, in page order.
  const QList<QPair<QString, QWidget*>>& sections() const { return sections_; }
  QWidget* content() const { return content_; }

 private:
  QWidget* section(const QString& name, const QString& caption, QWidget* body);
  void restyle();

  QWidget* content_;
  QList<QPair<QString, QWidget*>> sections_;
  QList<class QLabel*> captions_;
};
