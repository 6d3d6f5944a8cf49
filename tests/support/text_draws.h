#pragma once

// What a widget draws as text: every text run its painting hands to the paint
// engine, in order, children included. A row that shows its name twice (one
// drawing of its own, one of the list under it) draws it twice here.
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QStringList>
#include <QWidget>

class TextDrawRecorder : public QPaintDevice {
 public:
  explicit TextDrawRecorder(QSize size) : size_(size) {}

  QPaintEngine* paintEngine() const override { return &engine_; }
  const QStringList& texts() const { return engine_.texts; }
  // How many of the runs are exactly `text`.
  int count(const QString& text) const { return static_cast<int>(engine_.texts.count(text)); }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
        return size_.width();
      case PdmHeight:
        return size_.height();
      case PdmWidthMM:
        return size_.width() * 254 / 960;
      case PdmHeightMM:
        return size_.height() * 254 / 960;
      case PdmNumColors:
        return 0x7fffffff;
      case PdmDepth:
        return 32;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
    }
    return 0;
  }

 private:
  class Engine : public QPaintEngine {
   public:
    Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    // The base engine draws a polygon as points and those as a polygon again:
    // a style sheet's rounded frame never ended.
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
    Type type() const override { return QPaintEngine::User; }
    QStringList texts;
  };

  QSize size_;
  mutable Engine engine_;
};

// The text runs `widget` and its children draw.
inline QStringList drawnTexts(QWidget* widget, TextDrawRecorder* recorder = nullptr) {
  TextDrawRecorder own(widget->size());
  TextDrawRecorder& device = recorder ? *recorder : own;
  widget->render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
  return device.texts();
}
