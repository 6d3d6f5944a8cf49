#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

struct TextStyle;

// A picture of the status views, 300 high and as wide as its proportions ask
// when there is room, stretched to fill whatever box it gets. Its resource
// is kept in the property "resource".
class StatusPicture : public QWidget {
  Q_OBJECT

 public:
  StatusPicture(const QString& resource, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  static constexpr int kHeight = 300;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap pixmap_;
};

// A column centred in its box: the picture (none for an empty resource) above
// `text` (none when empty) as plain text, centred and wrapped in `style`,
// with 10 around it. The text's label is named "statusText".
QWidget* statusColumn(const QString& resource,
                      const QString& text,
                      const TextStyle& style,
                      QWidget* parent);
