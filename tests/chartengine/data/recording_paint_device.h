/*
 * Stands in for a real drawing surface so that tests can check text placement without reading
 * pixels. A QPainter opened on the device asks it for its metrics and its engine; the engine
 * remembers the latest transformation and, for each text item, appends a record to the device's
 * list, which tests read afterwards.
 */
#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QString>
#include <QTransform>
#include <vector>

namespace chartdata_test {

// A paint device that draws nothing and records where each run of text is drawn: the baseline
// origin the painter gives, in the painter's coordinates, and the transformation in force.
class RecordingPaintDevice : public QPaintDevice {
 public:
  struct DrawnText {
    QString text;
    QPointF baseline;
    QTransform transform;
  };

  RecordingPaintDevice() : engine_(this) {}
  // QPainter needs a mutable engine, but Qt declares this getter const, hence the cast.
  QPaintEngine* paintEngine() const override { return const_cast<Engine*>(&engine_); }
  const std::vector<DrawnText>& texts() const { return texts_; }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
      case PdmHeight:
        return 2000;
      case PdmWidthMM:
      case PdmHeightMM:
        // Agrees with the pixels and the resolution: 2000 / 96 * 25.4 is about 529 mm.
        return 529;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDepth:
        return 32;
      case PdmNumColors:
        return INT_MAX;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
      default:
        return 0;
    }
  }

 private:
  class Engine : public QPaintEngine {
   public:
    explicit Engine(RecordingPaintDevice* device) : QPaintEngine(AllFeatures), device_(device) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override {
      // The painter reports just what changed, so the transformation has to be kept for the text
      // items that follow.
      if (state.state() & DirtyTransform) transform_ = state.transform();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF& point, const QTextItem& item) override {
      device_->texts_.push_back({item.text(), point, transform_});
    }
    Type type() const override { return User; }

   private:
    RecordingPaintDevice* device_;
    QTransform transform_;
  };

  // Holds a pointer back to this device, so the two must stay together.
  Engine engine_;
  std::vector<DrawnText> texts_;
};

}  // namespace chartdata_test
