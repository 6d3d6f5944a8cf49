#pragma once

#include <QGlyphRun>
#include <QRawFont>
#include <QString>
#include <QWidget>

// The splash's caption: one line of fixed text, black and bold, drawn with the
// bundled bold face read directly from its file. The splash is the first frame,
// and any text in the usual fonts makes Qt read the whole font database first;
// this caption needs none of it. Without the bundled face it draws in the
// widget's font. A widget owned by its Qt parent; UI thread only.
class SplashCaption : public QWidget {
  Q_OBJECT

 public:
  SplashCaption(QString text, int pixelSize, QWidget* parent = nullptr);

  const QString& text() const { return text_; }
  // The face the caption is drawn with; invalid when it draws in the widget's font.
  const QRawFont& face() const { return face_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  int pixelSize_;
  QRawFont face_;
  QGlyphRun line_;
  QSizeF size_;
};
