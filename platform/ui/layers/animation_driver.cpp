/*
 * Keeps one entry for each pair of layer and running or filled animation, and writes the layers'
 * presentation from them. attach() adds an entry and starts the display link, whose frames call
 * update() to mark starts and ends, refresh the layers and run the callbacks; detach() removes the
 * entry. The link runs only while some entry has not ended, whereas the listener for model changes
 * stays as long as there are entries at all.
 */
#include "platform/ui/layers/animation_driver.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/clock.h"
#include "platform/runtime/dispatch.h"
#include "platform/runtime/display_link.h"
#include "platform/ui/layers/animation.h"
#include "platform/ui/layers/display.h"

namespace ui {

AnimationDriver& AnimationDriver::shared() {
  // Never destroyed: its display link lives on the run loop, which may outlive statics.
  static auto* driver = new AnimationDriver();
  return *driver;
}

const AnimationDriver::Entry* AnimationDriver::find(const Layer* layer,
                                                    const TimedAnimation* animation) const {
  for (const Entry& entry : entries_) {
    if (entry.layer == layer && entry.animation.get() == animation) return &entry;
  }
  return nullptr;
}

void AnimationDriver::attach(Layer& layer, const QString& key, TimedAnimation& animation) {
  auto shared = std::dynamic_pointer_cast<TimedAnimation>(layer.animation(key));
  // Takes shared ownership from the layer itself, and gives up if the layer holds another
  // animation under the key or this pair already has an entry.
  if (!shared || shared.get() != &animation || find(&layer, &animation)) return;
  const double now = rt::mediaTime();
  // A begin time that is zero, negative or not finite means now; a future one is kept, and the
  // link runs while waiting for it.
  const double begin = std::isfinite(animation.beginTime()) && animation.beginTime() > 0
                           ? animation.beginTime()
                           : now;
  entries_.push_back(Entry{&layer, layer.weak_from_this(), std::move(shared), begin});
  watchModelChanges(true);
  // Shows the animation's first state without waiting for a display frame.
  refresh(layer, now);
  startLinkIfNeeded();
}

void AnimationDriver::detach(Layer& layer, TimedAnimation& animation) {
  auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
    return entry.layer == &layer && entry.animation.get() == &animation;
  });
  if (found == entries_.end()) return;
  // The entry leaves the list before the refresh below, which would otherwise still apply the
  // animation.
  Entry entry = std::move(*found);
  entries_.erase(found);
  // An ended entry gets its finished = true from update(), so only one cut short is told false.
  // That call is posted to the main loop, and the captured pointer keeps the animation alive until
  // then.
  if (!entry.ended) {
    rt::dispatch::main([animation = entry.animation] { animation->notifyStop(false); });
  }
  // A layer that is being destroyed has nothing left to show.
  if (!entry.weakLayer.expired()) refresh(layer, rt::mediaTime());
  if (entries_.empty()) watchModelChanges(false);
  stopLinkIfIdle();
}

// Starts from the model and applies the animations in the order the layer lists them, so each
// works on the result of those before it. Ones without an entry or without an effect at this time
// are passed over.
LayerState AnimationDriver::presentationAt(const Layer& layer, double time) const {
  LayerState state = layer.model();
  for (const auto& [key, animation] : layer.animations()) {
    const auto* timed = dynamic_cast<const TimedAnimation*>(animation.get());
    if (!timed) continue;
    const Entry* entry = find(&layer, timed);
    if (!entry) continue;
    if (const auto fraction = timed->fractionAt(time - entry->begin)) {
      timed->apply(state, *fraction);
    }
  }
  return state;
}

void AnimationDriver::refresh(Layer& layer, double time) {
  const bool animated = std::any_of(entries_.begin(), entries_.end(),
                                    [&](const Entry& entry) { return entry.layer == &layer; });
  // While the flag is set the model listener does nothing, so a change reported during the write
  // cannot start another refresh. The earlier value is put back so that a nested call does not
  // clear the flag too soon.
  const bool wasRefreshing = std::exchange(refreshing_, true);
  if (animated) {
    layer.setPresentation(presentationAt(layer, time));
  } else {
    layer.clearPresentation();
  }
  refreshing_ = wasRefreshing;
}

void AnimationDriver::refreshAll(double time) {
  // Collects each layer once, however many animations it has, and holds it strongly, so that the
  // loop below neither depends on entries_ staying unchanged nor loses a layer half way.
  std::vector<std::shared_ptr<Layer>> layers;
  for (const Entry& entry : entries_) {
    auto layer = entry.weakLayer.lock();
    if (layer && std::find(layers.begin(), layers.end(), layer) == layers.end()) {
      layers.push_back(std::move(layer));
    }
  }
  for (const auto& layer : layers)
    refresh(*layer, time);
}

// Works in steps: mark and collect, remove, refresh, then notify. Removals and callbacks can
// change entries_, so they wait until the loop over it is done and work on the collected copies.
void AnimationDriver::update() {
  const double now = rt::mediaTime();
  std::vector<std::shared_ptr<TimedAnimation>> started;
  struct Stopped {
    std::shared_ptr<TimedAnimation> animation;
    std::weak_ptr<Layer> layer;
  };
  std::vector<Stopped> stopped;
  for (Entry& entry : entries_) {
    if (!entry.started && now >= entry.begin) {
      entry.started = true;
      started.push_back(entry.animation);
    }
    if (!entry.ended && now - entry.begin >= entry.animation->activeDuration()) {
      // Set before the removal below, so that detach() does not also report the animation as cut
      // short.
      entry.ended = true;
      stopped.push_back({entry.animation, entry.weakLayer});
    }
  }
  for (const Stopped& stop : stopped) {
    if (!stop.animation->isRemovedOnCompletion()) continue;
    if (auto layer = stop.layer.lock()) layer->removeAnimation(stop.animation.get());
  }
  refreshAll(now);
  // Callbacks come after the refresh and so find the presentation up to date. Starts go before
  // stops: an animation of 0.01 s may begin and end within one frame, and then gets both calls in
  // that order.
  for (const auto& animation : started)
    animation->notifyStart();
  for (const Stopped& stop : stopped)
    stop.animation->notifyStop(true);
  stopLinkIfIdle();
}

bool AnimationDriver::isIdle() const {
  return !link_;
}

void AnimationDriver::startLinkIfNeeded() {
  if (link_) return;
  // Ended entries that stay for their fill show a fixed value and need no frames; the model
  // listener refreshes them when a layer changes.
  const bool running = std::any_of(entries_.begin(), entries_.end(),
                                   [](const Entry& entry) { return !entry.ended; });
  if (!running) return;
  link_ = rt::DisplayLink::create([](rt::DisplayLink&) { AnimationDriver::shared().update(); });
  link_->addToRunLoop();
}

void AnimationDriver::stopLinkIfIdle() {
  if (!link_) return;
  const bool running = std::any_of(entries_.begin(), entries_.end(),
                                   [](const Entry& entry) { return !entry.ended; });
  if (running) return;
  link_->invalidate();
  link_.reset();
}

void AnimationDriver::watchModelChanges(bool watch) {
  // A change of any layer's model must show in the presentation of animated layers at once,
  // also between frames and after their animations ended but stayed (filled forwards).
  if (watch && !listener_) {
    listener_ = display::addLayerChangeListener([this] {
      if (!refreshing_) refreshAll(rt::mediaTime());
    });
  } else if (!watch && listener_) {
    // Zero stands for no listener; the member is cleared in the same step as the removal, so a
    // later attach can register again.
    display::removeLayerChangeListener(std::exchange(listener_, 0));
  }
}

}  // namespace ui
