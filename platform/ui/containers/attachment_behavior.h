#pragma once

#include <QPointF>

#include "platform/ui/containers/collection_view_layout.h"

namespace ui {

// A damped spring of rest length 0 between an item's centre and a fixed anchor point: a
// displaced item swings back to the anchor and comes to rest there. `frequency` is the
// spring's undamped oscillation in Hz; `damping` is the damping ratio (0 swings for ever, below
// 1 overshoots and swings back, 1 and above settles without overshooting). Both are
// independent of the item's size: every item moves like a unit mass.
//
// The behaviour moves its item (the layout attributes it was made with) only while it belongs
// to a DynamicAnimator, which steps it on the display link. One behaviour per item.
class AttachmentBehavior {
 public:
  static constexpr double kDefaultFrequency = 1;
  static constexpr double kDefaultDamping = 0.5;

  AttachmentBehavior(LayoutAttributes item, QPointF anchorPoint);

  const LayoutAttributes& item() const { return item_; }
  QPointF anchorPoint() const { return anchor_; }
  void setAnchorPoint(QPointF anchor) { anchor_ = anchor; }
  double frequency() const { return frequency_; }
  // Positive, finite values only; others are ignored.
  void setFrequency(double hertz);
  double damping() const { return damping_; }
  // Zero or more, finite; others are ignored.
  void setDamping(double ratio);

  // Points per second.
  QPointF velocity() const { return velocity_; }
  // Moves the item and its velocity `seconds` along the spring's exact motion.
  void step(double seconds);
  // Whether the item is within `distance` of the anchor and slower than `speed`.
  bool isAtRest(double distance, double speed) const;
  // Puts the item on the anchor, still.
  void settle();

 private:
  LayoutAttributes item_;
  QPointF anchor_;
  QPointF velocity_;
  double frequency_ = kDefaultFrequency;
  double damping_ = kDefaultDamping;
};

}  // namespace ui
