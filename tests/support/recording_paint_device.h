/*
 * Stands in for a picture or window under a QPainter and keeps a list of what was painted instead
 * of pixels. The painter reports state changes to the nested engine, which remembers the latest
 * values; each drawing call then stamps them on a new record and appends it to the device.
 * Geometry stays in the coordinates the painter hands over, with the transform stored beside it,
 * so a test that wants device positions has to apply that transform itself.
 */
#pragma once

#include <QBrush>
#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QString>
#include <QTransform>
#include <climits>
#include <vector>

namespace testsupport {

// A paint device that draws nothing and records every primitive with the pen, brush, opacity
// and transform in force, so tests can compare exact geometry. A run of text is recorded at the
// baseline origin the painter gives, in the painter's coordinates.
class RecordingPaintDevice : public QPaintDevice {
 public:
  enum class Kind { lines, path, rects, ellipse, polygon, text, image };
  // The kind tells which geometry fields are filled: lines for lines, path for paths and polygons,
  // rects for rectangles, ellipses and images, text and position for text. The others stay empty.
  struct Drawn {
    Kind kind;
    std::vector<QLineF> lines;
    QPainterPath path;
    std::vector<QRectF> rects;
    QString text;
    QPointF position;
    QPen pen;
    QBrush brush;
    double opacity = 1;
    QTransform transform;
    bool clipEnabled = false;
    // The clip last set (a clip region as a path), in the coordinates it was set in.
    QPainterPath clip;
  };

  // The engine only stores the pointer here, so it does not matter that the record lists are
  // constructed after it.
  RecordingPaintDevice() : engine_(this) {}
  // QPaintDevice declares this method const but wants a mutable engine back, hence the cast.
  QPaintEngine* paintEngine() const override { return const_cast<Engine*>(&engine_); }
  const std::vector<Drawn>& drawn() const { return drawn_; }
  // Only the runs of text, in order.
  const std::vector<Drawn>& texts() const { return texts_; }
  // Empties the records only. The engine keeps the pen, transform and clip in force, so recording
  // can go on in the middle of a painting.
  void clear() {
    drawn_.clear();
    texts_.clear();
  }

  // Every line segment stroked, in order.
  std::vector<QLineF> allLines() const {
    // Takes in only what arrived through drawLines; edges of paths, rectangles and polygons are
    // left out, and the transforms are not applied.
    std::vector<QLineF> lines;
    for (const Drawn& item : drawn_)
      if (item.kind == Kind::lines) lines.insert(lines.end(), item.lines.begin(), item.lines.end());
    return lines;
  }
  std::vector<Drawn> ofKind(Kind kind) const {
    std::vector<Drawn> result;
    for (const Drawn& item : drawn_)
      if (item.kind == kind) result.push_back(item);
    return result;
  }

 protected:
  // The numbers have to agree with each other, as font sizes and scaling derive from them: 2000
  // pixels at 96 per inch are 2000 / 96 × 25.4, about 529 mm.
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
      case PdmHeight:
        return 2000;
      case PdmWidthMM:
      case PdmHeightMM:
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
        // Qt passes the ratio as an integer multiplied by this scale, so the bare scale means a
        // ratio of 1.
        return static_cast<int>(devicePixelRatioFScale());
      default:
        return 0;
    }
  }

 private:
  class Engine : public QPaintEngine {
   public:
    // Claiming all features keeps QPainter from emulating some of them, which would replace the
    // original primitives with converted ones.
    explicit Engine(RecordingPaintDevice* device) : QPaintEngine(AllFeatures), device_(device) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // Only the parts flagged as dirty are read; the rest keep their values from earlier calls.
    void updateState(const QPaintEngineState& state) override {
      const DirtyFlags flags = state.state();
      if (flags & DirtyTransform) transform_ = state.transform();
      if (flags & DirtyPen) pen_ = state.pen();
      if (flags & DirtyBrush) brush_ = state.brush();
      if (flags & DirtyOpacity) opacity_ = state.opacity();
      if (flags & DirtyClipEnabled) clipEnabled_ = state.isClipEnabled();
      // Setting a clip turns clipping on even when the enabled flag is not among the changes.
      if (flags & (DirtyClipRegion | DirtyClipPath)) clipEnabled_ = true;
      if (flags & DirtyClipPath) clip_ = state.clipPath();
      if (flags & DirtyClipRegion) {
        // Starts from an empty path, since addRegion would otherwise add to the previous clip.
        clip_ = QPainterPath();
        clip_.addRegion(state.clipRegion());
      }
    }
    // The integer overloads of QPaintEngine convert their input and forward it to the
    // floating-point ones, so those calls are recorded too; the same goes for rectangles, ellipses
    // and polygons.
    void drawLines(const QLineF* lines, int lineCount) override {
      Drawn item = make(Kind::lines);
      item.lines.assign(lines, lines + lineCount);
      device_->drawn_.push_back(item);
    }
    void drawPath(const QPainterPath& path) override {
      Drawn item = make(Kind::path);
      item.path = path;
      device_->drawn_.push_back(item);
    }
    void drawRects(const QRectF* rects, int rectCount) override {
      Drawn item = make(Kind::rects);
      item.rects.assign(rects, rects + rectCount);
      device_->drawn_.push_back(item);
    }
    void drawEllipse(const QRectF& rect) override {
      Drawn item = make(Kind::ellipse);
      item.rects.push_back(rect);
      device_->drawn_.push_back(item);
    }
    // The mode is dropped, so an open polyline and a closed polygon look alike: four points give
    // one move and three lines, with no closing edge. No points give an empty path.
    void drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode) override {
      Drawn item = make(Kind::polygon);
      QPainterPath path;
      if (pointCount > 0) path.moveTo(points[0]);
      for (int i = 1; i < pointCount; ++i)
        path.lineTo(points[i]);
      item.path = path;
      device_->drawn_.push_back(item);
    }
    void drawPixmap(const QRectF& rect, const QPixmap&, const QRectF&) override {
      Drawn item = make(Kind::image);
      // Only the target rectangle is kept, neither the pixels nor the source rectangle.
      item.rects.push_back(rect);
      device_->drawn_.push_back(item);
    }
    void drawImage(const QRectF& rect, const QImage&, const QRectF&,
                   Qt::ImageConversionFlags) override {
      Drawn item = make(Kind::image);
      item.rects.push_back(rect);
      device_->drawn_.push_back(item);
    }
    void drawTextItem(const QPointF& point, const QTextItem& textItem) override {
      Drawn item = make(Kind::text);
      item.text = textItem.text();
      item.position = point;
      device_->drawn_.push_back(item);
      // A second copy, so texts() can answer by reference; both lists have to be filled and
      // cleared together.
      device_->texts_.push_back(item);
    }
    Type type() const override { return User; }

   private:
    Drawn make(Kind kind) const {
      Drawn item;
      item.kind = kind;
      item.pen = pen_;
      item.brush = brush_;
      item.opacity = opacity_;
      item.transform = transform_;
      item.clipEnabled = clipEnabled_;
      item.clip = clip_;
      return item;
    }

    // Not owned: the device holds this engine as a member, so the pointer stays valid for the
    // engine's whole life.
    RecordingPaintDevice* device_;
    QTransform transform_;
    QPen pen_;
    QBrush brush_;
    double opacity_ = 1;
    bool clipEnabled_ = false;
    QPainterPath clip_;
  };

  Engine engine_;
  std::vector<Drawn> drawn_;
  std::vector<Drawn> texts_;
};

}  // namespace testsupport
