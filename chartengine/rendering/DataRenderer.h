#pragma once

#include <memory>
#include <vector>

#include "chartengine/rendering/Renderer.h"

class QPainter;

namespace chartengine {

class Animator;
class ChartDataProvider;
class Highlight;

// The base of the renderers that draw a chart's data. The chart view calls the four drawing
// operations in its draw pass and initBuffers when its data changed; a concrete renderer
// overrides all four drawing operations.
class DataRenderer : public Renderer {
 public:
  using Highlights = std::vector<std::shared_ptr<Highlight>>;

  DataRenderer(std::shared_ptr<Animator> animator,
               std::shared_ptr<ViewPortHandler> viewPortHandler);

  virtual std::shared_ptr<Animator> animator() const { return animator_; }
  virtual void setAnimator(std::shared_ptr<Animator> animator) { animator_ = std::move(animator); }

  virtual void drawData(QPainter* context);
  virtual void drawValues(QPainter* context);
  virtual void drawExtras(QPainter* context);
  virtual void drawHighlighted(QPainter* context, const Highlights& indices);
  virtual void initBuffers() {}

  // Whether value labels fit: fewer entries than the provider's maximum visible count at the
  // current horizontal zoom.
  virtual bool isDrawingValuesAllowed(const ChartDataProvider* dataProvider) const;

 private:
  std::shared_ptr<Animator> animator_;
};

using ChartDataRendererBase = DataRenderer;

}  // namespace chartengine
