#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ui/layers/geometry.h"
#include "platform/ui/layers/layer_delegate.h"
#include "platform/ui/views/responder.h"

class QPainter;

namespace ui {

class Constraint;
class ConstraintMaker;
class GestureRecognizer;
class Layer;
class ViewController;
class Window;

// How a view places content whose size differs from its bounds (images, drawn content).
enum class ContentMode {
  ScaleToFill,
  ScaleAspectFit,
  ScaleAspectFill,
  Redraw,
  Center,
  Top,
  Bottom,
  Left,
  Right,
  TopLeft,
  TopRight,
  BottomLeft,
  BottomRight,
};

// Where content of `contentSize` goes in `bounds` under `mode` (Redraw fills like ScaleToFill).
QRectF contentRect(ContentMode mode, const QSizeF& contentSize, const QRectF& bounds);

// A rectangle of the screen in the retained view tree: geometry in points, subviews, layout,
// drawing, hit testing and touches. Views live in std::shared_ptr; create them with
// View::create<T>(args...), which runs initialize() once the object is shared, so subclasses
// build their subviews and capture weak references to themselves there.
class View : public Responder, public LayerDelegate, public std::enable_shared_from_this<View> {
 public:
  static constexpr double kNoIntrinsicMetric = -1;

  template <class T = View, class... Args>
  static std::shared_ptr<T> create(Args&&... args) {
    auto view = std::make_shared<T>(std::forward<Args>(args)...);
    static_cast<View&>(*view).initialize();
    return view;
  }

  explicit View(const QRectF& frame = {});
  // For subclasses that draw through a special layer (a shape layer, ...).
  View(const QRectF& frame, std::shared_ptr<Layer> layer);
  ~View() override;
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  Layer& layer() const { return *layer_; }
  const std::shared_ptr<Layer>& layerPtr() const { return layer_; }

  // --- Geometry. frame is in the superview's space; bounds in the view's own (its origin is
  // the scroll offset of the content); center is the frame's centre in the superview's space.
  QRectF frame() const;
  void setFrame(const QRectF& frame);
  QRectF bounds() const;
  void setBounds(const QRectF& bounds);
  QPointF center() const;
  void setCenter(const QPointF& center);
  AffineTransform transform() const;
  void setTransform(const AffineTransform& transform);
  // The layer's full 3D transform (perspective included).
  Transform3D transform3D() const;
  void setTransform3D(const Transform3D& transform);

  // --- Appearance.
  double alpha() const;
  void setAlpha(double alpha);
  bool isHidden() const;
  void setHidden(bool hidden);
  bool clipsToBounds() const;
  void setClipsToBounds(bool clips);
  QColor backgroundColor() const;
  void setBackgroundColor(const QColor& color);
  ContentMode contentMode() const { return contentMode_; }
  void setContentMode(ContentMode mode);
  // Inherited from the superview when not set here; the platform's blue at the root.
  QColor tintColor() const;
  // An invalid colour returns the view to inheriting.
  void setTintColor(const QColor& color);
  virtual void tintColorDidChange() {}
  // After setHidden changed the hidden state.
  virtual void hiddenDidChange() {}

  bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
  void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
  bool isMultipleTouchEnabled() const { return multipleTouchEnabled_; }
  void setMultipleTouchEnabled(bool enabled) { multipleTouchEnabled_ = enabled; }
  bool isExclusiveTouch() const { return exclusiveTouch_; }
  void setExclusiveTouch(bool exclusive) { exclusiveTouch_ = exclusive; }
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

  // --- Hierarchy.
  View* superview() const { return superview_; }
  const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
  Window* window() const;
  // Adding a view that has another superview moves it.
  void addSubview(std::shared_ptr<View> view);
  // An index past the end appends.
  void insertSubview(std::shared_ptr<View> view, std::size_t index);
  void insertSubviewAbove(std::shared_ptr<View> view, const View* sibling);
  void insertSubviewBelow(std::shared_ptr<View> view, const View* sibling);
  void removeFromSuperview();
  void bringSubviewToFront(const View* view);
  void sendSubviewToBack(const View* view);
  void exchangeSubviews(std::size_t index1, std::size_t index2);
  // True for the view itself and any view below it.
  bool isDescendantOfView(const View* view) const;
  // This view or the first descendant (depth first, in subview order) with the tag.
  std::shared_ptr<View> viewWithTag(int tag);

  virtual void willMoveToSuperview(View* /*newSuperview*/) {}
  virtual void didMoveToSuperview() {}
  virtual void willMoveToWindow(Window* /*newWindow*/) {}
  virtual void didMoveToWindow() {}
  virtual void didAddSubview(View* /*subview*/) {}
  virtual void willRemoveSubview(View* /*subview*/) {}

  // --- Layout. A layout pass runs parents before children: for each view that needs layout the
  // constraints of its subviews are applied, then layoutSubviews() runs.
  virtual void layoutSubviews() {}
  void setNeedsLayout();
  bool needsLayout() const { return needsLayout_; }
  // Runs the layout pass now for this view's subtree.
  void layoutIfNeeded();
  // The size the view would like within `size`; the current size by default.
  virtual QSizeF sizeThatFits(const QSizeF& size) const;
  // Resizes the view to sizeThatFits(its current size), keeping the origin.
  void sizeToFit();
  // The natural size of the content; kNoIntrinsicMetric in a dimension without one.
  virtual QSizeF intrinsicContentSize() const;
  void invalidateIntrinsicContentSize();
  // Distances from the top to the first and last text baseline (the bottom by default).
  virtual double firstBaselineOffsetFromTop() const;
  virtual double lastBaselineOffsetFromTop() const;

  // --- Constraints (see constraint.h). The constraints this view is the first item of.
  void makeConstraints(const std::function<void(ConstraintMaker&)>& build);
  // Changes the constant of matching constraints, adds the others.
  void updateConstraints(const std::function<void(ConstraintMaker&)>& build);
  // Removes every constraint made for this view, then makes the new ones.
  void remakeConstraints(const std::function<void(ConstraintMaker&)>& build);
  const std::vector<std::shared_ptr<Constraint>>& constraints() const { return constraints_; }
  void addConstraint(std::shared_ptr<Constraint> constraint);
  void removeConstraint(const Constraint* constraint);
  void removeAllConstraints();

  // --- Drawing. draw() paints the view's own content in its bounds space, above the
  // background colour and below the subviews; `rect` is the area to paint.
  virtual void draw(QPainter& painter, const QRectF& rect);
  void setNeedsDisplay();

  // --- Coordinates, through every transform on the way; null = the window's space.
  QPointF convertPointTo(const QPointF& point, const View* view) const;
  QPointF convertPointFrom(const QPointF& point, const View* view) const;
  QRectF convertRectTo(const QRectF& rect, const View* view) const;
  QRectF convertRectFrom(const QRectF& rect, const View* view) const;

  // --- Hit testing. Hidden views, views with alpha below 0.01 and views that do not take
  // touches are skipped with their subviews; subviews are asked front to back.
  virtual std::shared_ptr<View> hitTest(const QPointF& point, const Event* event);
  virtual bool pointInside(const QPointF& point, const Event* event) const;

  // --- Gestures.
  void addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer);
  void removeGestureRecognizer(const GestureRecognizer* recognizer);
  const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const {
    return recognizers_;
  }
  // Asked (of the views the recogniser's touches hit) before a recogniser leaves `Possible`.
  virtual bool gestureRecognizerShouldBegin(GestureRecognizer& /*recognizer*/) { return true; }

  // A scroll wheel or two-finger scroll over the view, in points; answer true when handled.
  // Unhandled scrolls go to the superview.
  virtual bool scrollWheel(const QPointF& /*delta*/, const QPointF& /*locationInView*/) {
    return false;
  }

  // --- Responder chain: view → its view controller (when it is the controller's root view) →
  // superview → ... → window → application.
  Responder* nextResponder() const override;
  // Makes the first responder in this subtree resign; with `force` it resigns even when it
  // would refuse. Answers whether no first responder is left in the subtree.
  bool endEditing(bool force);
  std::shared_ptr<ViewController> viewController() const { return controller_.lock(); }

  // --- For tests and accessibility: the text a person would read on the view (labels and
  // buttons answer their text).
  virtual QString accessibilityText() const { return {}; }
  QString accessibilityIdentifier() const { return accessibilityIdentifier_; }
  void setAccessibilityIdentifier(const QString& identifier) {
    accessibilityIdentifier_ = identifier;
  }

 protected:
  // Runs once after construction, when shared_from_this() works.
  virtual void initialize() {}
  // Called after every setFrame or setBounds, also when the value did not change, so that a
  // view can observe its own geometry.
  virtual void frameDidChange() {}
  virtual void boundsDidChange() {}
  Window* responderWindow() const override { return window(); }

 private:
  friend class ConstraintMaker;
  friend class ViewController;
  friend class Window;
  static void layoutPass(View& view);

  // Overridden from LayerDelegate:
  void drawLayerContent(QPainter& painter, const QRectF& bounds) override;

  void insertSubviewAt(std::shared_ptr<View> view, std::size_t index);
  void detachFromSuperview(View* child, bool keepFirstResponder);
  // The controller whose root view this is, or null.
  std::shared_ptr<ViewController> controllerOfRootView() const;
  void notifyWillMoveToWindow(Window* to);
  void notifyDidMoveToWindow();
  void boundsSizeMayHaveChanged(const QSizeF& before);
  void tintColorChanged();
  void requestLayoutPass();

  std::shared_ptr<Layer> layer_;
  View* superview_ = nullptr;
  std::vector<std::shared_ptr<View>> subviews_;
  std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
  std::vector<std::shared_ptr<Constraint>> constraints_;
  std::weak_ptr<ViewController> controller_;
  ContentMode contentMode_ = ContentMode::ScaleToFill;
  QColor tintColor_;
  QString accessibilityIdentifier_;
  int tag_ = 0;
  bool userInteractionEnabled_ = true;
  bool multipleTouchEnabled_ = false;
  bool exclusiveTouch_ = false;
  bool needsLayout_ = true;
};

}  // namespace ui
