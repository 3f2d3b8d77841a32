#pragma once

#include <QPointF>
#include <QRectF>
#include <memory>
#include <set>
#include <vector>

#include "platform/ui/containers/collection_view_flow_layout.h"

namespace ui {
class AttachmentBehavior;
class DynamicAnimator;
}  // namespace ui

// A vertical flow of full-width cards (screen width × 152.5, 16.5 apart) in which every card
// near the visible area hangs on a spring (length 0, 1.5 Hz, damping 0.6) to its resting
// centre: when the list is dragged the cards near the finger follow at once and those farther
// away lag behind and swing back.
//
// - prepareLayout (re)builds the springs for the area from 100 points above to 200 points below
//   the visible rectangle, but only once the content offset has moved 50 points or more from
//   where they were last built: springs leaving the area go, cards entering it get one (and,
//   during a drag, start displaced like their neighbours).
// - Before every move of the content (shouldInvalidateLayoutForBoundsChange) each card is
//   shifted by adjustSpring with the scroll step d and the pan's location t: by
//   r × d with r = |t.y − anchor.y| / 600, never more than d. The layout is never invalidated
//   by a bounds change: the spring engine moves the cards and invalidates it while they move.
// - Elements in a rectangle are the springs' cards within it widened to 100 points above and
//   200 points below; a card without a spring comes from the flow layout.
// - An invalidation of everything (new data, a new size) drops the springs, which are built
//   again from the new cards at the next layout.
class QVSpringyFlowLayout : public ui::CollectionViewFlowLayout {
 public:
  static constexpr double kItemHeight = 152.5;
  static constexpr double kLineSpacing = 16.5;
  static constexpr double kSpringFrequency = 1.5;
  static constexpr double kSpringDamping = 0.6;

  QVSpringyFlowLayout();
  ~QVSpringyFlowLayout() override;

  const std::shared_ptr<ui::DynamicAnimator>& animator() const { return animator_; }
  const std::set<ui::IndexPath>& visibleIndexPaths() const { return visibleIndexPaths_; }
  QPointF lastContentOffset() const { return lastContentOffset_; }
  double lastScrollDelta() const { return lastScrollDelta_; }
  QPointF lastTouchLocation() const { return lastTouchLocation_; }

  // Shifts the spring's card along y by the resistance of its distance from the touch times the
  // last scroll delta, capped at that delta.
  void adjustSpring(ui::AttachmentBehavior& spring, QPointF touchLocation, double scrollDelta);
  // Drops every spring; the next layout builds them again.
  void resetLayout();

  // Overridden from ui::CollectionViewFlowLayout:
  void prepareLayout() override;
  void invalidateLayoutWithContext(
      const ui::CollectionViewLayoutInvalidationContext& context) override;
  std::vector<ui::LayoutAttributes> layoutAttributesForElementsInRect(const QRectF& rect) override;
  ui::LayoutAttributes layoutAttributesForItemAtIndexPath(const ui::IndexPath& path) override;
  bool shouldInvalidateLayoutForBoundsChange(const QRectF& newBounds) override;

 private:
  std::shared_ptr<ui::DynamicAnimator> animator_;
  std::set<ui::IndexPath> visibleIndexPaths_;
  QPointF lastContentOffset_;
  double lastScrollDelta_ = 0;
  QPointF lastTouchLocation_;
};
