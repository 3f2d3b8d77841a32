#pragma once

#include <QRectF>
#include <memory>
#include <vector>

#include "platform/ui/containers/attachment_behavior.h"
#include "platform/ui/containers/collection_view_layout.h"
#include "platform/ui/containers/index_path.h"

namespace rt {
class DisplayLink;
}

namespace ui {

// The least of a dynamics engine: an animator bound to a collection-view layout that moves the
// layout's items (their layout attributes) with attachment behaviours.
//
// - It steps on a display link of the active clock only while something moves: adding a
//   behaviour whose item is off its anchor, or updateItemUsingCurrentState() after code moved
//   an item, starts it; it stops once every item rests within 0.01 point of its anchor at under
//   0.1 point a second, and puts the items exactly on their anchors.
// - Every step invalidates the layout without invalidating everything, so the collection view
//   asks the layout for its attributes again and a flow layout keeps its lines.
// - Under a manual clock the motion is deterministic: each behaviour follows its spring's exact
//   motion over the time since the last step.
//
// The layout owns the animator and outlives it; the animator does not keep itself alive.
class DynamicAnimator : public std::enable_shared_from_this<DynamicAnimator> {
 public:
  static std::shared_ptr<DynamicAnimator> create(CollectionViewLayout& layout);
  ~DynamicAnimator();
  DynamicAnimator(const DynamicAnimator&) = delete;
  DynamicAnimator& operator=(const DynamicAnimator&) = delete;

  CollectionViewLayout& referenceLayout() const { return layout_; }

  const std::vector<std::shared_ptr<AttachmentBehavior>>& behaviors() const { return behaviors_; }
  // A behaviour already added is not added twice.
  void addBehavior(std::shared_ptr<AttachmentBehavior> behavior);
  void removeBehavior(const AttachmentBehavior* behavior);
  void removeAllBehaviors();

  // The items of the behaviours whose frames meet the rectangle, in the order the behaviours
  // were added.
  std::vector<LayoutAttributes> itemsInRect(const QRectF& rect) const;
  // The item of a cell at that index path, or null when no behaviour moves it.
  LayoutAttributes layoutAttributesForCellAtIndexPath(const IndexPath& path) const;
  // Code changed the item (moved its centre): the animator goes on from there.
  void updateItemUsingCurrentState(const LayoutAttributes& item);

  // Whether it steps on the display link now.
  bool isRunning() const;

 private:
  explicit DynamicAnimator(CollectionViewLayout& layout);
  void start();
  void stop();
  void step(double now);

  CollectionViewLayout& layout_;
  std::vector<std::shared_ptr<AttachmentBehavior>> behaviors_;
  std::shared_ptr<rt::DisplayLink> link_;
  double lastStep_ = 0;
};

}  // namespace ui
