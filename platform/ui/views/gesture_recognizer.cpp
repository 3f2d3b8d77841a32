/*
 * Runs the recogniser state machine and calls the targets' actions. setState() filters the
 * requested transition. Leaving Possible goes through beginOrRecognize(), which asks
 * shouldBegin(), weighs the other recognisers in the arena and ends in enterState(), which writes
 * state_, reports to the arena and then runs sendActions(). A request that has to wait is parked
 * in pending_ until tryPendingState() repeats it. The arena is held weakly, and without one the
 * checks against other recognisers are skipped.
 */
#include "platform/ui/views/gesture_recognizer.h"

#include <algorithm>

#include "platform/ui/views/gesture_arena.h"
#include "platform/ui/views/view.h"

namespace ui {

namespace {

bool isFinal(GestureRecognizer::State state) {
  return state == GestureRecognizer::State::Ended || state == GestureRecognizer::State::Cancelled ||
         state == GestureRecognizer::State::Failed;
}

}  // namespace

GestureRecognizer::GestureRecognizer(Action action) {
  if (action) addTarget(std::move(action));
}

GestureRecognizer::~GestureRecognizer() = default;

GestureRecognizer::TargetId GestureRecognizer::addTarget(Action action) {
  return addTarget(std::weak_ptr<const void>{}, std::move(action));
}

GestureRecognizer::TargetId GestureRecognizer::addTarget(std::weak_ptr<const void> owner,
                                                         Action action) {
  // An owner was given when the weak pointer shares a control block with something.
  const std::weak_ptr<const void> none;
  // A weak pointer whose owner has died keeps its control block, so it still orders apart from an
  // empty one and counts as owned. expired() is true for both and could not tell them apart.
  const bool owned = owner.owner_before(none) || none.owner_before(owner);
  const TargetId id = nextTargetId_++;
  targets_.push_back({id, owned, std::move(owner), std::move(action)});
  return id;
}

void GestureRecognizer::removeTarget(TargetId id) {
  std::erase_if(targets_, [id](const Target& target) { return target.id == id; });
}

void GestureRecognizer::removeAllTargets() {
  targets_.clear();
}

void GestureRecognizer::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!enabled) {
    if (auto arena = arena_.lock()) arena->withdraw(*this);
  }
}

void GestureRecognizer::setDelegate(std::weak_ptr<GestureRecognizerDelegate> delegate) {
  delegate_ = std::move(delegate);
}

void GestureRecognizer::requireGestureRecognizerToFail(
    const std::shared_ptr<GestureRecognizer>& other) {
  if (other && other.get() != this) requiredToFail_.push_back(other);
}

QPointF GestureRecognizer::locationInView(const View* view) const {
  if (!touches_.empty()) return centroidInView(touches_, view);
  return view ? view->convertPointFrom(lastWindowLocation_, nullptr) : lastWindowLocation_;
}

QPointF GestureRecognizer::locationOfTouch(int index, const View* view) const {
  if (index < 0 || index >= numberOfTouches()) return {};
  return touches_[static_cast<std::size_t>(index)]->locationInView(view);
}

void GestureRecognizer::touchesBegan(const TouchSet&, const Event&) {}
void GestureRecognizer::touchesMoved(const TouchSet&, const Event&) {}
void GestureRecognizer::touchesEnded(const TouchSet&, const Event&) {}
void GestureRecognizer::touchesCancelled(const TouchSet&, const Event&) {}

bool GestureRecognizer::canRecognizeSimultaneously(GestureRecognizer& a, GestureRecognizer& b) {
  if (auto d = a.delegate_.lock()) {
    if (d->gestureRecognizerShouldRecognizeSimultaneously(a, b)) return true;
  }
  if (auto d = b.delegate_.lock()) {
    if (d->gestureRecognizerShouldRecognizeSimultaneously(b, a)) return true;
  }
  return false;
}

bool GestureRecognizer::requiresFailure(GestureRecognizer& waiter, GestureRecognizer& other) {
  if (&waiter == &other) return false;
  for (const auto& weak : waiter.requiredToFail_) {
    // An expired entry locks to null, which never equals the address of other, so a destroyed
    // recogniser holds nobody up.
    if (weak.lock().get() == &other) return true;
  }
  if (auto d = waiter.delegate_.lock()) {
    if (d->gestureRecognizerShouldRequireFailureOf(waiter, other)) return true;
  }
  if (auto d = other.delegate_.lock()) {
    if (d->gestureRecognizerShouldBeRequiredToFailBy(other, waiter)) return true;
  }
  return waiter.shouldRequireFailureOfGestureRecognizer(other) ||
         other.shouldBeRequiredToFailByGestureRecognizer(waiter);
}

void GestureRecognizer::setState(State state) {
  // An action run further down may release the last shared pointer to this recogniser; this copy
  // keeps it alive until the arena call at the end. It is null when no shared pointer owns the
  // object.
  const auto keep = weak_from_this().lock();
  const State from = state_;
  if (from == State::Possible) {
    pending_.reset();
    // Giving up before anything began counts as Failed even when Cancelled was asked for, so no
    // action runs.
    if (state == State::Failed || state == State::Cancelled) {
      enterState(State::Failed);
    } else if (state != State::Possible) {
      // A first request of Changed becomes Began, so targets see a start. Ended passes unchanged,
      // which takes a one-shot gesture straight from Possible to Ended.
      beginOrRecognize(state == State::Changed ? State::Began : state);
    }
  } else if (from == State::Began || from == State::Changed) {
    if (state == State::Changed || state == State::Ended || state == State::Cancelled) {
      enterState(state);
    } else if (state == State::Failed) {
      // Targets that saw Began must also hear the end, and Failed sends no actions, so a late
      // failure is turned into Cancelled.
      enterState(State::Cancelled);
    }
  }
  if (auto arena = arena_.lock()) arena->recognizerDidChangeState();
}

void GestureRecognizer::beginOrRecognize(State target) {
  if (!enabled_) return;
  if (!shouldBegin()) {
    enterState(State::Failed);
    return;
  }
  if (auto arena = arena_.lock()) {
    const auto others = arena->recognizers();
    for (const auto& other : others) {
      if (other.get() == this) continue;
      const State s = other->state_;
      const bool active = s == State::Began || s == State::Changed || s == State::Ended;
      // An active rival blocks this recogniser only when neither delegate allows both, the rival
      // may prevent it and it accepts being prevented.
      if (active && !canRecognizeSimultaneously(*this, *other) &&
          other->canPreventGestureRecognizer(*this) && canBePreventedByGestureRecognizer(*other)) {
        enterState(State::Failed);
        return;
      }
    }
    for (const auto& other : others) {
      if (other.get() == this || !requiresFailure(*this, *other)) continue;
      const State s = other->state_;
      // A failed requirement is met, so the scan goes on. One still Possible parks the request;
      // one in any other state did not fail, so this recogniser fails instead.
      if (s == State::Failed) continue;
      if (s == State::Possible) {
        pending_ = target;
        return;
      }
      enterState(State::Failed);
      return;
    }
  }
  enterState(target);
}

void GestureRecognizer::tryPendingState() {
  if (!pending_ || state_ != State::Possible) return;
  const State target = *pending_;
  // Cleared first because beginOrRecognize() may park the request again. With two requirements, a
  // retry after the first fails parks it once more and a retry after the second goes through;
  // shouldBegin() is asked each time.
  pending_.reset();
  beginOrRecognize(target);
}

bool GestureRecognizer::shouldBegin() {
  std::vector<View*> asked;
  for (const auto& touch : touches_) {
    const auto view = touch->view();
    // Two fingers on the same view lead to one question, and touches whose view is gone are
    // skipped.
    if (!view || std::find(asked.begin(), asked.end(), view.get()) != asked.end()) continue;
    asked.push_back(view.get());
    if (!view->gestureRecognizerShouldBegin(*this)) return false;
  }
  if (asked.empty() && view_ && !view_->gestureRecognizerShouldBegin(*this)) return false;
  if (auto d = delegate_.lock()) return d->gestureRecognizerShouldBegin(*this);
  return true;
}

void GestureRecognizer::enterState(State state) {
  const State from = state_;
  state_ = state;
  const auto arena = arena_.lock();
  if (state == State::Failed) {
    if (arena) arena->recognizerDidFail(*this);
    return;
  }
  if (from == State::Possible && (state == State::Began || state == State::Ended)) {
    if (arena) arena->recognizerDidRecognize(*this);
  }
  // The arena call can lead back here and change the state again; this older entry then sends
  // nothing, since targets would read a state that does not belong to it.
  if (state_ != state) return;
  sendActions();
}

void GestureRecognizer::sendActions() {
  std::erase_if(targets_,
                [](const Target& target) { return target.owned && target.owner.expired(); });
  // Iterating over a copy lets an action add or remove targets without invalidating the loop. A
  // target removed during the round still runs in it, and an added one waits for the next.
  const auto targets = targets_;
  for (const auto& target : targets) {
    std::shared_ptr<const void> owner;
    // Locked again because an earlier action in this round may have released the owner after the
    // sweep above.
    if (target.owned && !(owner = target.owner.lock())) continue;
    target.action(*this);
  }
}

void GestureRecognizer::ignoreTouch(const std::shared_ptr<Touch>& touch) {
  if (auto arena = arena_.lock()) {
    arena->ignoreTouch(*this, touch.get());
  } else {
    std::erase(touches_, touch);
  }
}

void GestureRecognizer::attachToView(View* view) {
  if (view_ && view != view_) {
    if (auto arena = arena_.lock()) arena->withdraw(*this);
  }
  view_ = view;
}

void GestureRecognizer::rememberLocation() {
  if (!touches_.empty()) lastWindowLocation_ = centroidInView(touches_, nullptr);
}

void GestureRecognizer::resetForNextGesture() {
  state_ = State::Possible;
  pending_.reset();
  touches_.clear();
  // The arena goes before reset() runs, so an override that calls setState() no longer reaches the
  // old gesture's arena.
  arena_.reset();
  reset();
}

bool GestureRecognizer::isFinished() const {
  return isFinal(state_);
}

}  // namespace ui
