/*
 * Steps attachment behaviours on a display link and invalidates the layout after each step, so the
 * moved attributes are shown. Adding a behaviour that is off its anchor, or reporting a changed
 * item, starts the link; the step that finds every item at rest settles them and stops it. link_
 * doubles as the running flag: it is null exactly while nothing is stepping.
 */
#include "platform/ui/containers/dynamic_animator.h"

#include <algorithm>
#include <utility>

#include "platform/runtime/clock.h"
#include "platform/runtime/display_link.h"

namespace ui {

namespace {

// Below these an item is at rest: far under a device pixel, and too slow to move one.
constexpr double kRestDistance = 0.01;
constexpr double kRestSpeed = 0.1;

}  // namespace

std::shared_ptr<DynamicAnimator> DynamicAnimator::create(CollectionViewLayout& layout) {
  return std::shared_ptr<DynamicAnimator>(new DynamicAnimator(layout));
}

DynamicAnimator::DynamicAnimator(CollectionViewLayout& layout) : layout_(layout) {}

DynamicAnimator::~DynamicAnimator() {
  if (link_) link_->invalidate();
}

void DynamicAnimator::addBehavior(std::shared_ptr<AttachmentBehavior> behavior) {
  if (!behavior || std::find(behaviors_.begin(), behaviors_.end(), behavior) != behaviors_.end())
    return;
  // Asked before the push, because the move leaves the local pointer empty.
  const bool moves = !behavior->isAtRest(kRestDistance, kRestSpeed);
  behaviors_.push_back(std::move(behavior));
  if (moves) start();
}

void DynamicAnimator::removeBehavior(const AttachmentBehavior* behavior) {
  std::erase_if(behaviors_, [behavior](const auto& b) { return b.get() == behavior; });
}

void DynamicAnimator::removeAllBehaviors() {
  behaviors_.clear();
  stop();
}

std::vector<LayoutAttributes> DynamicAnimator::itemsInRect(const QRectF& rect) const {
  std::vector<LayoutAttributes> items;
  for (const auto& behavior : behaviors_) {
    const LayoutAttributes& item = behavior->item();
    if (item && item->frame().intersects(rect)) items.push_back(item);
  }
  return items;
}

LayoutAttributes DynamicAnimator::layoutAttributesForCellAtIndexPath(const IndexPath& path) const {
  for (const auto& behavior : behaviors_) {
    const LayoutAttributes& item = behavior->item();
    if (item && item->category() == CollectionViewLayoutAttributes::Category::Cell &&
        item->indexPath() == path) {
      return item;
    }
  }
  return nullptr;
}

void DynamicAnimator::updateItemUsingCurrentState(const LayoutAttributes& item) {
  // Items are compared by pointer, so a copy() of an attached item does not start the animator.
  const bool known = std::any_of(behaviors_.begin(), behaviors_.end(),
                                 [&item](const auto& b) { return b->item() == item; });
  if (known) start();
}

bool DynamicAnimator::isRunning() const {
  return link_ != nullptr;
}

void DynamicAnimator::start() {
  if (link_) return;
  // The first step then measures from now; without this the idle time since the last run would
  // count as motion.
  lastStep_ = rt::mediaTime();
  // The animator owns the link and the link holds this callback; a strong pointer here would be a
  // cycle that keeps both alive.
  const std::weak_ptr<DynamicAnimator> self = weak_from_this();
  link_ = rt::DisplayLink::create([self](rt::DisplayLink& link) {
    if (const auto animator = self.lock()) animator->step(link.timestamp());
  });
  link_->addToRunLoop();
}

void DynamicAnimator::stop() {
  // link_ is emptied before the link is invalidated, so isRunning() is already false and a later
  // start() makes a new link.
  if (link_) std::exchange(link_, nullptr)->invalidate();
}

void DynamicAnimator::step(double now) {
  const double elapsed = now - lastStep_;
  lastStep_ = now;
  bool resting = true;
  for (const auto& behavior : behaviors_) {
    behavior->step(elapsed);
    resting = resting && behavior->isAtRest(kRestDistance, kRestSpeed);
  }
  // One moving item keeps all of them stepping; they are put on their anchors together.
  if (resting) {
    for (const auto& behavior : behaviors_)
      behavior->settle();
    stop();
  }
  // Also runs on the final step, after settling, so that the exact resting positions reach the
  // screen.
  layout_.invalidateLayoutWithContext({.invalidateEverything = false});
}

}  // namespace ui
