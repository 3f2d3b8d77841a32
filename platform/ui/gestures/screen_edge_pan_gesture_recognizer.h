#pragma once

#include "platform/ui/gestures/pan_gesture_recognizer.h"

namespace ui {

// A pan that starts at an edge of the screen (the window): the touch must come down within
// kEdgeZone points of one of the chosen edges and move away from it, mostly across it.
class ScreenEdgePanGestureRecognizer : public PanGestureRecognizer {
 public:
  enum Edge : unsigned { Top = 1u << 0, Left = 1u << 1, Bottom = 1u << 2, Right = 1u << 3 };
  static constexpr double kEdgeZone = 20;

  using PanGestureRecognizer::PanGestureRecognizer;

  unsigned edges() const { return edges_; }
  void setEdges(unsigned edges) { edges_ = edges; }

  void touchesBegan(const TouchSet& touches, const Event& event) override;
  void reset() override;

 protected:
  bool canBeginWithTranslation(const QPointF& windowTranslation) const override;

 private:
  unsigned edges_ = 0;
  unsigned startEdges_ = 0;  // the chosen edges the gesture started at
};

}  // namespace ui
