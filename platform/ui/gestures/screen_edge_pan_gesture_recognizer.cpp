/*
 * Restricts a pan to drags that start near a chosen window edge and head inwards. The first touch
 * settles which edges qualify, and the base class then tracks the movement and asks
 * canBeginWithTranslation once its hysteresis is passed.
 */
#include "platform/ui/gestures/screen_edge_pan_gesture_recognizer.h"

#include <cmath>

#include "platform/ui/views/window.h"

namespace ui {

void ScreenEdgePanGestureRecognizer::touchesBegan(const TouchSet& touches, const Event& event) {
  // Fingers joining later skip the edge test and keep the edges found at first contact.
  if (state() == State::Possible && numberOfTouches() == static_cast<int>(touches.size())) {
    startEdges_ = 0;
    const auto window = touches.front()->window();
    if (window) {
      const QRectF screen = window->bounds();
      const QPointF p = touches.front()->windowLocation();
      // These tests are independent, so a touch in a corner can qualify for two edges.
      if (p.y() - screen.top() <= kEdgeZone) startEdges_ |= Top;
      if (p.x() - screen.left() <= kEdgeZone) startEdges_ |= Left;
      if (screen.bottom() - p.y() <= kEdgeZone) startEdges_ |= Bottom;
      if (screen.right() - p.x() <= kEdgeZone) startEdges_ |= Right;
    }
    startEdges_ &= edges_;
    if (!startEdges_) {
      setState(State::Failed);
      return;
    }
  }
  PanGestureRecognizer::touchesBegan(touches, event);
}

bool ScreenEdgePanGestureRecognizer::canBeginWithTranslation(const QPointF& t) const {
  // From the left edge, (12, 5) begins the pan but (5, 12) fails it. An exact diagonal counts as
  // vertical.
  const bool across = std::abs(t.x()) > std::abs(t.y());
  return ((startEdges_ & Left) && across && t.x() > 0) ||
         ((startEdges_ & Right) && across && t.x() < 0) ||
         ((startEdges_ & Top) && !across && t.y() > 0) ||
         ((startEdges_ & Bottom) && !across && t.y() < 0);
}

void ScreenEdgePanGestureRecognizer::reset() {
  PanGestureRecognizer::reset();
  startEdges_ = 0;
}

}  // namespace ui
