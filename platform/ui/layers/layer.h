#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "platform/ui/layers/geometry.h"
#include "platform/ui/layers/layer_delegate.h"

class QPainter;

namespace ui {

class Layer;

// Every animatable property of a layer. Shape-layer properties are here too so that one state
// type and one animation mechanism serve all layers.
enum class LayerProperty {
  Position,
  Bounds,
  AnchorPoint,
  ZPosition,
  Transform,
  Opacity,
  BackgroundColor,
  CornerRadius,
  BorderWidth,
  BorderColor,
  ShadowColor,
  ShadowOpacity,
  ShadowOffset,
  ShadowRadius,
  StrokeStart,
  StrokeEnd,
  LineWidth,
  FillColor,
  StrokeColor,
  LineDashPhase,
};

using LayerValue = std::variant<double, QPointF, QSizeF, QRectF, QColor, Transform3D>;

// The animatable state of a layer. The model state is what the program set; the presentation
// state is what is on screen while animations run.
struct LayerState {
  QPointF position;               // of the anchor point, in the superlayer's space
  QRectF bounds;                  // origin = the scroll offset of the content
  QPointF anchorPoint{0.5, 0.5};  // unit coordinates of the bounds
  double zPosition = 0;           // orders siblings: higher draws above
  Transform3D transform;          // about the anchor point
  double opacity = 1;
  QColor backgroundColor;  // invalid or alpha 0 = none
  double cornerRadius = 0;
  double borderWidth = 0;
  QColor borderColor{Qt::black};
  QColor shadowColor{Qt::black};
  double shadowOpacity = 0;
  QSizeF shadowOffset{0, -3};
  double shadowRadius = 3;
  // Shape layers.
  double strokeStart = 0;
  double strokeEnd = 1;
  double lineWidth = 1;
  QColor fillColor{Qt::black};
  QColor strokeColor;  // invalid = no stroke
  double lineDashPhase = 0;

  LayerValue value(LayerProperty property) const;
  // Ignores a value of the wrong kind.
  void setValue(LayerProperty property, const LayerValue& value);
  // Whether a shadow shows: some opacity and a visible colour.
  bool castsShadow() const;
  // The frame in the superlayer's space: the bounding box of the transformed bounds.
  QRectF frame() const;
  // The map from this layer's bounds space to its superlayer's space.
  QTransform toSuperlayer() const;
};

// Receives every change of an animatable property of a layer with a delegate while an animation
// block is open (the animation system installs one; nothing is recorded otherwise). Setting a
// property to the value it already has is reported too. record() runs before the model changes, so
// the layer still shows the old model value during the call.
class AnimationRecorder {
 public:
  virtual ~AnimationRecorder() = default;
  virtual void record(Layer& layer, LayerProperty property, const LayerValue& from,
                      const LayerValue& to) = 0;
};

namespace AnimationTransaction {
// The recorder of the innermost open animation block, or null.
AnimationRecorder* current();
// Installs `recorder` (null to close) and returns the one it replaces.
AnimationRecorder* setCurrent(AnimationRecorder* recorder);
// While a scope lives, property changes are not recorded (changes made "without animation").
class DisableScope {
 public:
  DisableScope();
  ~DisableScope();
  DisableScope(const DisableScope&) = delete;
  DisableScope& operator=(const DisableScope&) = delete;

 private:
  AnimationRecorder* saved_;
};
}  // namespace AnimationTransaction

// An animation attached to a layer under a key. The animation system derives from it; the layer
// only keeps it and tells it when it is attached and detached.
class LayerAnimation {
 public:
  virtual ~LayerAnimation() = default;
  virtual void didAttach(Layer& /*layer*/, const QString& /*key*/) {}
  // Called when the animation is removed or replaced, or the layer goes away.
  virtual void willDetach(Layer& /*layer*/) {}
};

// A rectangle of content in a tree of layers. Every view has one (the view is its delegate);
// shape layers and mask layers stand alone.
class Layer : public std::enable_shared_from_this<Layer> {
 public:
  static std::shared_ptr<Layer> create();
  virtual ~Layer();
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;

  // --- Model state. Setters of animatable properties report to the animation transaction when
  // the layer has a delegate.
  const LayerState& model() const { return model_; }
  // The state on screen: the presentation override while animations run, else the model.
  const LayerState& presentation() const { return presentation_ ? *presentation_ : model_; }
  bool hasPresentation() const { return presentation_.has_value(); }
  // Set by the animation system every frame while animations run; cleared when they end.
  void setPresentation(const LayerState& state);
  void clearPresentation();

  QPointF position() const { return model_.position; }
  void setPosition(const QPointF& position);
  QRectF bounds() const { return model_.bounds; }
  void setBounds(const QRectF& bounds);
  QPointF anchorPoint() const { return model_.anchorPoint; }
  void setAnchorPoint(const QPointF& anchorPoint);
  double zPosition() const { return model_.zPosition; }
  void setZPosition(double z);
  Transform3D transform() const { return model_.transform; }
  void setTransform(const Transform3D& transform);
  AffineTransform affineTransform() const { return model_.transform.toAffine(); }
  void setAffineTransform(const AffineTransform& transform);
  double opacity() const { return model_.opacity; }
  void setOpacity(double opacity);
  QColor backgroundColor() const { return model_.backgroundColor; }
  void setBackgroundColor(const QColor& color);
  double cornerRadius() const { return model_.cornerRadius; }
  void setCornerRadius(double radius);
  double borderWidth() const { return model_.borderWidth; }
  void setBorderWidth(double width);
  QColor borderColor() const { return model_.borderColor; }
  void setBorderColor(const QColor& color);
  QColor shadowColor() const { return model_.shadowColor; }
  void setShadowColor(const QColor& color);
  double shadowOpacity() const { return model_.shadowOpacity; }
  void setShadowOpacity(double opacity);
  QSizeF shadowOffset() const { return model_.shadowOffset; }
  void setShadowOffset(const QSizeF& offset);
  double shadowRadius() const { return model_.shadowRadius; }
  void setShadowRadius(double radius);
  // Sets one property through the same path as the named setters.
  void setValue(LayerProperty property, const LayerValue& value);

  // The frame in the superlayer's space. Setting it with a transform that is not the identity
  // keeps the transform and places the layer so that its frame is the given one as far as the
  // transform allows (exactly for scales and translations).
  QRectF frame() const { return model_.frame(); }
  void setFrame(const QRectF& frame);

  // --- Plain properties.
  bool isHidden() const { return hidden_; }
  void setHidden(bool hidden);
  bool masksToBounds() const { return masksToBounds_; }
  void setMasksToBounds(bool masks);
  // The outline of the shadow; when absent the shadow follows the rounded bounds.
  const std::optional<QPainterPath>& shadowPath() const { return shadowPath_; }
  void setShadowPath(std::optional<QPainterPath> path);
  // A rasterised layer turned in perspective is drawn from a picture of itself flat, kept by the
  // renderer while nothing in it changes (see LayerRenderer).
  bool shouldRasterize() const { return shouldRasterize_; }
  void setShouldRasterize(bool rasterize) { shouldRasterize_ = rasterize; }
  double rasterizationScale() const { return rasterizationScale_; }
  void setRasterizationScale(double scale) { rasterizationScale_ = scale; }
  // Whether its drawing reads what was drawn below it (a blur of its backdrop), which a picture
  // redrawn in part may not hold.
  bool readsBackdrop() const { return readsBackdrop_; }
  void setReadsBackdrop(bool reads) { readsBackdrop_ = reads; }
  // The renderer's picture of a rasterised layer.
  struct RasterCache;
  std::shared_ptr<RasterCache>& rasterCache() { return rasterCache_; }

  // Counters of the changes that reached this layer: every change, and those that may change
  // how it draws in its own bounds (all but moving, turning or restacking it and the steps of
  // its animations, which change its presentation state).
  std::uint64_t changeCount() const { return changeCount_; }
  std::uint64_t contentChangeCount() const { return contentChangeCount_; }
  QString name() const { return name_; }
  void setName(const QString& name) { name_ = name; }

  // A layer whose alpha masks this layer's content and sublayers; it is drawn in this layer's
  // bounds space and is not a sublayer.
  std::shared_ptr<Layer> mask() const { return mask_; }
  void setMask(std::shared_ptr<Layer> mask);

  // --- Tree.
  Layer* superlayer() const { return superlayer_; }
  const std::vector<std::shared_ptr<Layer>>& sublayers() const { return sublayers_; }
  void addSublayer(std::shared_ptr<Layer> layer);
  // An index past the end appends.
  void insertSublayer(std::shared_ptr<Layer> layer, std::size_t index);
  void insertSublayerBelow(std::shared_ptr<Layer> layer, const Layer* sibling);
  void insertSublayerAbove(std::shared_ptr<Layer> layer, const Layer* sibling);
  void removeFromSuperlayer();
  // The object this layer belongs to (its view), or null for a standalone layer.
  LayerDelegate* delegate() const { return delegate_; }
  void setDelegate(LayerDelegate* delegate) { delegate_ = delegate; }

  // Converts between this layer's bounds space and another layer's (null = the root of this
  // layer's tree), through the model geometry.
  QPointF convertPointTo(const QPointF& point, const Layer* to) const;
  QPointF convertPointFrom(const QPointF& point, const Layer* from) const;
  // The deepest layer under `point` (in the superlayer's space) by the presentation geometry,
  // or null; hidden layers and their sublayers are skipped.
  std::shared_ptr<Layer> hitTest(const QPointF& point);
  // Whether the point (in this layer's bounds space) lies in the bounds.
  bool containsPoint(const QPointF& point) const;

  // --- Content.
  // Draws this layer's own content (not background, border or sublayers) in its bounds space:
  // the delegate's drawing.
  virtual void drawContent(QPainter& painter);
  void setNeedsDisplay();
  bool needsDisplay() const { return needsDisplay_; }
  void clearNeedsDisplay() { needsDisplay_ = false; }

  // --- Animations, by key. Adding under a key in use replaces the earlier animation; an empty
  // key gets a generated one of its own ("#1", "#2", ...). Answers the key used.
  QString addAnimation(const QString& key, std::shared_ptr<LayerAnimation> animation);
  void removeAnimation(const QString& key);
  void removeAnimation(const LayerAnimation* animation);
  void removeAllAnimations();
  std::shared_ptr<LayerAnimation> animation(const QString& key) const;
  // In the order they were added; generated keys included.
  QStringList animationKeys() const;
  const std::vector<std::pair<QString, std::shared_ptr<LayerAnimation>>>& animations() const {
    return animations_;
  }

 protected:
  Layer();
  // Changes a model property, reporting it to the open animation block.
  void changeModel(LayerProperty property, const LayerValue& value);
  // `placementOnly`: the change moves, turns or restacks the layer, or steps an animation.
  void didChange(bool placementOnly = false);

 private:
  void detachSublayer(Layer* layer);
  void adopt(const std::shared_ptr<Layer>& layer);

  LayerState model_;
  std::optional<LayerState> presentation_;
  bool hidden_ = false;
  bool masksToBounds_ = false;
  std::optional<QPainterPath> shadowPath_;
  bool shouldRasterize_ = false;
  double rasterizationScale_ = 1;
  bool readsBackdrop_ = false;
  std::shared_ptr<RasterCache> rasterCache_;
  std::uint64_t changeCount_ = 0;
  std::uint64_t contentChangeCount_ = 0;
  bool needsDisplay_ = false;
  QString name_;
  std::shared_ptr<Layer> mask_;
  Layer* superlayer_ = nullptr;
  std::vector<std::shared_ptr<Layer>> sublayers_;
  LayerDelegate* delegate_ = nullptr;
  std::vector<std::pair<QString, std::shared_ptr<LayerAnimation>>> animations_;
  int nextAnonymousKey_ = 1;
};

}  // namespace ui
