/*
 * Keeps one attachment spring per card near the visible rectangle and lets the dynamic animator
 * supply the positions the collection view draws. prepareLayout takes the resting positions from
 * the flow layout and adds or removes springs. shouldInvalidateLayoutForBoundsChange pushes the
 * existing cards at each scroll step and leaves the step and touch location behind for springs
 * made later. visibleIndexPaths_ mirrors the animator's behaviors, so the two have to change
 * together.
 */
#include "app/core/widgets/QVSpringyFlowLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/device.h"
#include "platform/ui/containers/attachment_behavior.h"
#include "platform/ui/containers/collection_view.h"
#include "platform/ui/containers/dynamic_animator.h"

namespace {

// Springs exist for this much above and below the visible rectangle.
constexpr double kAreaAbove = 100;
constexpr double kAreaBelow = 200;
// The content offset may move this far before the springs are rebuilt.
constexpr double kRebuildDistance = 50;
// A card this far from the finger lags by the whole scroll step.
constexpr double kFullResistanceDistance = 600;

// Grows the rectangle in y only: a top of 400 with height 800 becomes a top of 300 with height
// 1100, ending at 1400.
QRectF springArea(const QRectF& rect) {
  return QRectF(rect.x(), rect.y() - kAreaAbove, rect.width(),
                rect.height() + kAreaAbove + kAreaBelow);
}

}  // namespace

QVSpringyFlowLayout::QVSpringyFlowLayout() : animator_(ui::DynamicAnimator::create(*this)) {
  setItemSize(QSizeF(rt::Device::current().screenSize().width(), kItemHeight));
  setMinimumLineSpacing(kLineSpacing);
}

QVSpringyFlowLayout::~QVSpringyFlowLayout() = default;

void QVSpringyFlowLayout::invalidateLayoutWithContext(
    const ui::CollectionViewLayoutInvalidationContext& context) {
  // New data or a new size: springs of the old cards would point at items that may be gone.
  if (context.invalidateEverything) resetLayout();
  ui::CollectionViewFlowLayout::invalidateLayoutWithContext(context);
}

void QVSpringyFlowLayout::prepareLayout() {
  ui::CollectionViewFlowLayout::prepareLayout();
  const ui::CollectionView* view = collectionView();
  if (!view) return;
  const QPointF offset = view->contentOffset();
  // An offset going from 120 to 160 moves 40 and keeps the springs; at 170 the move is 50 and they
  // are rebuilt. An empty set bypasses the distance test, so the layout after resetLayout builds
  // springs even if the offset has not moved.
  if (std::abs(offset.y() - lastContentOffset_.y()) < kRebuildDistance &&
      !visibleIndexPaths_.empty()) {
    return;
  }
  lastContentOffset_ = offset;

  const QRectF area =
      springArea(QRectF(0, offset.y(), view->bounds().width(), view->bounds().height()));
  std::vector<ui::LayoutAttributes> cards;
  for (const auto& attributes :
       ui::CollectionViewFlowLayout::layoutAttributesForElementsInRect(area)) {
    if (attributes->category() == ui::CollectionViewLayoutAttributes::Category::Cell)
      cards.push_back(attributes);
  }
  std::set<ui::IndexPath> inArea;
  for (const auto& card : cards)
    inArea.insert(card->indexPath());

  // Walks a copy of the list, because removeBehavior changes the animator's own list during the
  // loop.
  for (const auto& spring : std::vector(animator_->behaviors())) {
    const ui::IndexPath path = spring->item()->indexPath();
    if (inArea.count(path)) continue;
    animator_->removeBehavior(spring.get());
    visibleIndexPaths_.erase(path);
  }

  for (const auto& card : cards) {
    // A card that stayed in the area keeps its spring, and with it its current swing.
    if (visibleIndexPaths_.count(card->indexPath())) continue;
    // The flow layout keeps its own attributes at rest; the spring moves a copy.
    auto item = card->copy();
    auto spring = std::make_shared<ui::AttachmentBehavior>(item, item->center());
    spring->setFrequency(kSpringFrequency);
    spring->setDamping(kSpringDamping);
    if (lastScrollDelta_ != 0) adjustSpring(*spring, lastTouchLocation_, lastScrollDelta_);
    animator_->addBehavior(spring);
    visibleIndexPaths_.insert(card->indexPath());
  }
}

std::vector<ui::LayoutAttributes> QVSpringyFlowLayout::layoutAttributesForElementsInRect(
    const QRectF& rect) {
  return animator_->itemsInRect(springArea(rect));
}

ui::LayoutAttributes QVSpringyFlowLayout::layoutAttributesForItemAtIndexPath(
    const ui::IndexPath& path) {
  if (auto item = animator_->layoutAttributesForCellAtIndexPath(path)) return item;
  return ui::CollectionViewFlowLayout::layoutAttributesForItemAtIndexPath(path);
}

bool QVSpringyFlowLayout::shouldInvalidateLayoutForBoundsChange(const QRectF& newBounds) {
  ui::CollectionView* view = collectionView();
  if (!view) return false;
  // The view still has its old bounds here, so the difference is the coming step, positive when
  // the content offset grows.
  lastScrollDelta_ = newBounds.y() - view->bounds().y();
  lastTouchLocation_ = view->panGestureRecognizer()->locationInView(view);
  for (const auto& spring : animator_->behaviors()) {
    adjustSpring(*spring, lastTouchLocation_, lastScrollDelta_);
    // The centre was changed from outside the simulation, so the animator has to be told to take
    // it over.
    animator_->updateItemUsingCurrentState(spring->item());
  }
  return false;
}

void QVSpringyFlowLayout::adjustSpring(ui::AttachmentBehavior& spring, QPointF touchLocation,
                                       double scrollDelta) {
  const double resistance =
      std::abs(touchLocation.y() - spring.anchorPoint().y()) / kFullResistanceDistance;
  // With a step of 20, a touch 150 away gives 0.25 × 20 = 5, while one 900 away gives 30, cut to
  // 20. Negative steps need max, because the smaller move is then the larger number: of -20 and
  // -30 it picks -20.
  const double shift = scrollDelta < 0 ? std::max(scrollDelta, resistance * scrollDelta)
                                       : std::min(scrollDelta, resistance * scrollDelta);
  const ui::LayoutAttributes& item = spring.item();
  item->setCenter(item->center() + QPointF(0, shift));
}

void QVSpringyFlowLayout::resetLayout() {
  // Both are cleared together: paths left in the set would make prepareLayout skip those cards as
  // if they still had springs.
  animator_->removeAllBehaviors();
  visibleIndexPaths_.clear();
}
