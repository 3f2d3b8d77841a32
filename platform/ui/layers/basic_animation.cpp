/*
 * Turns a fraction of an animation's progress into a property value written to the given state.
 * The key path is parsed once at construction, and apply reads, blends and writes through it.
 */
#include "platform/ui/layers/basic_animation.h"

namespace ui {

std::shared_ptr<BasicAnimation> BasicAnimation::create(const QString& keyPath) {
  return std::make_shared<BasicAnimation>(keyPath);
}

BasicAnimation::BasicAnimation(const QString& keyPath)
    : keyPathText_(keyPath), keyPath_(KeyPath::parse(keyPath)) {}

void BasicAnimation::apply(LayerState& state, double fraction) const {
  if (!keyPath_) return;
  const LayerValue underlying = keyPath_->read(state);
  LayerValue start = underlying;
  LayerValue end = underlying;
  // The order settles which values win: with all three set, by is ignored. With by = 10 and to =
  // 50 it runs from 40 to 50.
  if (from_ && to_) {
    start = *from_, end = *to_;
  } else if (from_ && by_) {
    start = *from_, end = addValues(*from_, *by_);
  } else if (by_ && to_) {
    start = subtractValues(*to_, *by_), end = *to_;
  } else if (from_) {
    start = *from_;
  } else if (to_) {
    end = *to_;
  } else if (by_) {
    end = addValues(underlying, *by_);
  }
  if (start.index() != underlying.index() || end.index() != underlying.index()) return;
  keyPath_->write(state, interpolate(start, end, fraction));
}

}  // namespace ui
