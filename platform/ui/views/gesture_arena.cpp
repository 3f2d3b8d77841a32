/*
 * Routes touch events first to gesture recognisers and then to views, so that a recognition can
 * still change what the views hear of the same event. A delivery attaches new touches to the
 * recognisers along the hit view's superview chain, calls the recognisers, then calls the views or
 * queues their callbacks while a delaying recogniser is undecided. The recogniser state callbacks
 * settle conflicts between recognisers and release or cancel those queues. Both paths share the
 * active recognisers and one record per touch. Because callbacks can re-enter the arena, loops
 * work on copies and cleanup waits until the outermost delivery ends.
 */
#include "platform/ui/views/gesture_arena.h"

#include <algorithm>

#include "platform/runtime/clock.h"
#include "platform/ui/views/gesture_recognizer.h"
#include "platform/ui/views/view.h"
#include "platform/ui/views/window.h"

namespace ui {

namespace {

// Possible, Began and Changed are not final, so a recogniser in one of them can still be failed or
// cancelled by another's recognition.
bool isFinal(GestureRecognizer::State state) {
  return state == GestureRecognizer::State::Ended || state == GestureRecognizer::State::Cancelled ||
         state == GestureRecognizer::State::Failed;
}

bool holds(const std::vector<std::shared_ptr<GestureRecognizer>>& list,
           const GestureRecognizer* recognizer) {
  return std::any_of(list.begin(), list.end(),
                     [recognizer](const auto& r) { return r.get() == recognizer; });
}

}  // namespace

bool GestureArena::contains(const GestureRecognizer& recognizer) const {
  return holds(active_, &recognizer);
}

// Matches by identity and gives null for an unknown touch. The records sit in a std::list, so the
// pointer survives later attachments and dies only when endOfPass drops that record.
GestureArena::Record* GestureArena::recordFor(const Touch* touch) {
  for (auto& record : records_) {
    if (record.touch.get() == touch) return &record;
  }
  return nullptr;
}

// A lifted touch is left out even while its record lingers with held callbacks.
TouchSet GestureArena::liveTouches() const {
  TouchSet live;
  for (const auto& record : records_) {
    if (!record.finished) live.push_back(record.touch);
  }
  return live;
}

void GestureArena::deliver(const Event& event) {
  // Keeps the arena alive if a callback drops its last outside owner.
  const auto keep = shared_from_this();
  // Counts nested deliveries. If a callback delivers another event, the inner call goes from 2
  // back to 1 and skips the cleanup, because the outer call may still hold pointers into records_.
  ++depth_;
  for (const auto& touch : event.changedTouches()) {
    if (touch->phase() == TouchPhase::Began && !recordFor(touch.get())) attach(touch);
  }
  deliverToRecognizers(event);
  deliverToViews(event);
  --depth_;
  if (depth_ == 0) endOfPass();
}

// Collects recognisers from the hit view up to the root. The record is stored even when no
// recogniser takes the touch, since deliverToViews skips touches without one.
void GestureArena::attach(const std::shared_ptr<Touch>& touch) {
  Record record;
  record.touch = touch;
  const auto hit = touch->view();
  for (View* view = hit.get(); view; view = view->superview()) {
    // A copy, so a delegate that changes the view's recognisers does not disturb the loop.
    const auto recognizers = view->gestureRecognizers();
    for (const auto& recognizer : recognizers) {
      if (!recognizer->isEnabled()) continue;
      // A recogniser that has finished but not yet left the arena takes no new touches until
      // endOfPass resets it.
      if (contains(*recognizer) && recognizer->isFinished()) continue;
      if (auto delegate = recognizer->delegate().lock()) {
        if (!delegate->gestureRecognizerShouldReceiveTouch(*recognizer, *touch)) continue;
      }
      record.recognizers.push_back(recognizer);
      touch->addGestureRecognizer(recognizer);
      recognizer->touches_.push_back(touch);
      // A recogniser may already be here through another finger or an earlier touch; it must be
      // listed once or it would get its callbacks twice.
      if (!contains(*recognizer)) {
        active_.push_back(recognizer);
        // Weak, because active_ already owns the recogniser and a strong link back would form a
        // cycle.
        recognizer->arena_ = weak_from_this();
      }
    }
  }
  records_.push_back(std::move(record));
}

void GestureArena::deliverToRecognizers(const Event& event) {
  const auto recognizers = active_;
  for (const auto& recognizer : recognizers) {
    // A callback to an earlier recogniser in this copy may have taken this one out.
    if (!contains(*recognizer)) continue;
    const auto& mine = recognizer->touches_;
    TouchSet byPhase[4];
    for (const auto& touch : event.changedTouches()) {
      if (std::find(mine.begin(), mine.end(), touch) == mine.end()) continue;
      switch (touch->phase()) {
        case TouchPhase::Began:
          byPhase[0].push_back(touch);
          break;
        case TouchPhase::Moved:
          byPhase[1].push_back(touch);
          break;
        case TouchPhase::Ended:
          byPhase[2].push_back(touch);
          break;
        case TouchPhase::Cancelled:
          byPhase[3].push_back(touch);
          break;
        case TouchPhase::Stationary:
          break;
      }
    }
    for (int phase = 0; phase < 4; ++phase) {
      // Checked again before each phase: a recogniser that finishes in touchesBegan gets no
      // touchesMoved from the same event.
      if (byPhase[phase].empty() || recognizer->isFinished() || !contains(*recognizer)) continue;
      switch (phase) {
        case 0:
          recognizer->touchesBegan(byPhase[0], event);
          break;
        case 1:
          recognizer->touchesMoved(byPhase[1], event);
          break;
        case 2:
          recognizer->touchesEnded(byPhase[2], event);
          break;
        case 3:
          recognizer->touchesCancelled(byPhase[3], event);
          break;
      }
    }
    recognizer->rememberLocation();
    // Lifted touches go only after the callbacks and rememberLocation have run with them present.
    // endOfPass waits for this list to empty before it lets a finished recogniser go.
    std::erase_if(recognizer->touches_, [](const auto& touch) {
      return touch->phase() == TouchPhase::Ended || touch->phase() == TouchPhase::Cancelled;
    });
  }
}

void GestureArena::deliverToViews(const Event& event) {
  // Touches of the same view and phase go in one call, in the order phases happen.
  struct Batch {
    std::shared_ptr<View> view;
    TouchPhase phase;
    std::vector<Record*> records;
  };
  std::vector<Batch> batches;
  const auto queue = [&](Record& record, TouchPhase phase) {
    auto view = record.touch->view();
    // A touch whose view is gone has nobody to notify.
    if (!view) return;
    for (auto& batch : batches) {
      if (batch.view == view && batch.phase == phase) {
        batch.records.push_back(&record);
        return;
      }
    }
    batches.push_back({view, phase, {&record}});
  };

  for (const auto& touch : event.changedTouches()) {
    Record* record = recordFor(touch.get());
    if (!record) continue;
    const TouchPhase phase = touch->phase();
    // Set before the cancelledForView check, so that touches the view no longer hears about still
    // have their records removed.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) record->finished = true;
    if (record->cancelledForView || phase == TouchPhase::Stationary) continue;
    switch (phase) {
      case TouchPhase::Began:
        if (holdsBegan(*record)) {
          record->held.push_back(TouchPhase::Began);
        } else {
          queue(*record, phase);
        }
        break;
      case TouchPhase::Moved:
        if (!record->held.empty()) {
          // Successive moves collapse into one: Began, Moved, Moved, Ended is held as Began,
          // Moved, Ended.
          if (record->held.back() != TouchPhase::Moved) record->held.push_back(phase);
        } else {
          queue(*record, phase);
        }
        break;
      case TouchPhase::Ended:
        // Once anything is held, the end must queue behind it even if no recogniser delays ends;
        // otherwise the view would see the end before the beginning.
        if (!record->held.empty() || holdsEnded(*record)) {
          record->held.push_back(phase);
        } else {
          queue(*record, phase);
        }
        break;
      case TouchPhase::Cancelled:
        record->held.clear();
        // A view that was never told of the beginning hears nothing of the cancellation either.
        if (record->beganDelivered) queue(*record, phase);
        break;
      case TouchPhase::Stationary:
        break;
    }
  }

  const int order[] = {static_cast<int>(TouchPhase::Began), static_cast<int>(TouchPhase::Moved),
                       static_cast<int>(TouchPhase::Ended),
                       static_cast<int>(TouchPhase::Cancelled)};
  for (int phase : order) {
    for (auto& batch : batches) {
      if (static_cast<int>(batch.phase) != phase) continue;
      TouchSet touches;
      for (Record* record : batch.records) {
        // A callback from an earlier batch may have led to a recognition that cancelled this touch
        // for its view.
        if (record->cancelledForView) continue;
        if (batch.phase == TouchPhase::Began) record->beganDelivered = true;
        // Marked before the view is called, so a recognition during the callback does not send
        // Cancelled after the end.
        if (batch.phase == TouchPhase::Ended || batch.phase == TouchPhase::Cancelled) {
          record->endDelivered = true;
        }
        touches.push_back(record->touch);
      }
      if (touches.empty()) continue;
      switch (batch.phase) {
        case TouchPhase::Began:
          batch.view->touchesBegan(touches, event);
          break;
        case TouchPhase::Moved:
          batch.view->touchesMoved(touches, event);
          break;
        case TouchPhase::Ended:
          batch.view->touchesEnded(touches, event);
          break;
        case TouchPhase::Cancelled:
          batch.view->touchesCancelled(touches, event);
          break;
        case TouchPhase::Stationary:
          break;
      }
    }
  }
}

// Only an undecided recogniser holds the touch back; once it leaves Possible, by recognising or
// failing, it stops counting here.
bool GestureArena::holdsBegan(const Record& record) const {
  return std::any_of(record.recognizers.begin(), record.recognizers.end(), [&](const auto& r) {
    return contains(*r) && r->state() == GestureRecognizer::State::Possible &&
           r->delaysTouchesBegan();
  });
}

bool GestureArena::holdsEnded(const Record& record) const {
  return std::any_of(record.recognizers.begin(), record.recognizers.end(), [&](const auto& r) {
    return contains(*r) && r->state() == GestureRecognizer::State::Possible &&
           r->delaysTouchesEnded();
  });
}

// Sends one callback for one touch. Without an event, as for held or cancelled touches, it builds
// one with the current time, this touch and the touches still down.
void GestureArena::sendToView(Record& record, TouchPhase phase, const Event* event) {
  const auto view = record.touch->view();
  if (!view) return;
  const Event own(rt::mediaTime(), {record.touch}, liveTouches());
  const Event& e = event ? *event : own;
  const TouchSet touches{record.touch};
  switch (phase) {
    case TouchPhase::Began:
      record.beganDelivered = true;
      view->touchesBegan(touches, e);
      break;
    case TouchPhase::Moved:
      view->touchesMoved(touches, e);
      break;
    case TouchPhase::Ended:
      record.endDelivered = true;
      view->touchesEnded(touches, e);
      break;
    case TouchPhase::Cancelled:
      record.endDelivered = true;
      view->touchesCancelled(touches, e);
      break;
    case TouchPhase::Stationary:
      break;
  }
}

// Replays each touch's queue in order until a recogniser still blocks its front. With Began,
// Moved, Ended held and only ends delayed, Began and Moved go out and Ended stays.
void GestureArena::releaseHeld() {
  const auto keep = shared_from_this();
  for (auto& record : records_) {
    while (!record.held.empty()) {
      if (record.cancelledForView) {
        record.held.clear();
        break;
      }
      const TouchPhase front = record.held.front();
      if (front == TouchPhase::Began && holdsBegan(record)) break;
      if (front == TouchPhase::Ended && holdsEnded(record)) break;
      // Removed before the call, because the view's callback can lead back here and would
      // otherwise send the same phase twice.
      record.held.pop_front();
      sendToView(record, front, nullptr);
    }
  }
}

void GestureArena::cancelTouchesInView(GestureRecognizer& recognizer) {
  for (auto& record : records_) {
    if (record.cancelledForView || !holds(record.recognizers, &recognizer)) continue;
    // Set before the view is called, so a nested call skips this record. From here on the view
    // gets no further phases of the touch.
    record.cancelledForView = true;
    record.held.clear();
    // If Began was still held, the view never learns of the touch; if the end was delivered, there
    // is nothing left to cancel.
    if (record.beganDelivered && !record.endDelivered)
      sendToView(record, TouchPhase::Cancelled, nullptr);
  }
}

// Settles the other recognisers once this one recognises. Those waiting for its failure fail,
// those allowed to run alongside it stay, and the rest are failed if Possible or cancelled if
// under way, provided both sides agree to the prevention.
void GestureArena::recognizerDidRecognize(GestureRecognizer& recognizer) {
  const auto keep = shared_from_this();
  const auto others = active_;
  for (const auto& other : others) {
    if (other.get() == &recognizer || !contains(*other) || isFinal(other->state())) continue;
    if (GestureRecognizer::requiresFailure(*other, recognizer)) {
      // It waited for this one to fail.
      other->pending_.reset();
      if (other->state() == GestureRecognizer::State::Possible) {
        other->enterState(GestureRecognizer::State::Failed);
      }
      continue;
    }
    if (GestureRecognizer::canRecognizeSimultaneously(recognizer, *other)) continue;
    if (!recognizer.canPreventGestureRecognizer(*other) ||
        !other->canBePreventedByGestureRecognizer(recognizer)) {
      continue;
    }
    if (other->state() == GestureRecognizer::State::Possible) {
      other->pending_.reset();
      other->enterState(GestureRecognizer::State::Failed);
    } else {
      other->enterState(GestureRecognizer::State::Cancelled);
    }
  }
  if (recognizer.cancelsTouchesInView()) cancelTouchesInView(recognizer);
}

// Lets recognisers that stored a pending state because they waited for this one try it again, then
// releases the view callbacks this one was delaying.
void GestureArena::recognizerDidFail(GestureRecognizer& recognizer) {
  const auto keep = shared_from_this();
  const auto others = active_;
  for (const auto& other : others) {
    if (other.get() == &recognizer || !contains(*other) || !other->pending_) continue;
    if (GestureRecognizer::requiresFailure(*other, recognizer)) other->tryPendingState();
  }
  releaseHeld();
}

void GestureArena::recognizerDidChangeState() {
  const auto keep = shared_from_this();
  releaseHeld();
  // A change outside a delivery has no deliver call to clean up after it, so the cleanup runs
  // here.
  if (depth_ == 0) endOfPass();
}

void GestureArena::withdraw(GestureRecognizer& recognizer) {
  if (!contains(recognizer)) return;
  const auto keep = shared_from_this();
  // Holds the recogniser through the erasures below, which may drop the last other reference.
  const auto self = recognizer.shared_from_this();
  // The state changes while the recogniser is still listed, before its links to touches are cut.
  // One that has already finished keeps its state until the reset.
  if (recognizer.state() == GestureRecognizer::State::Began ||
      recognizer.state() == GestureRecognizer::State::Changed) {
    recognizer.enterState(GestureRecognizer::State::Cancelled);
  } else if (recognizer.state() == GestureRecognizer::State::Possible) {
    recognizer.pending_.reset();
    recognizer.enterState(GestureRecognizer::State::Failed);
  }
  for (auto& record : records_) {
    std::erase_if(record.recognizers, [&](const auto& r) { return r.get() == &recognizer; });
    record.touch->removeGestureRecognizer(&recognizer);
  }
  std::erase_if(active_, [&](const auto& r) { return r.get() == &recognizer; });
  recognizer.resetForNextGesture();
  releaseHeld();
}

// Unlinks a single touch from both sides. The recogniser stays active for its other touches but no
// longer delays this one.
void GestureArena::ignoreTouch(GestureRecognizer& recognizer, const Touch* touch) {
  std::erase_if(recognizer.touches_, [touch](const auto& t) { return t.get() == touch; });
  if (Record* record = recordFor(touch)) {
    std::erase_if(record->recognizers, [&](const auto& r) { return r.get() == &recognizer; });
    record->touch->removeGestureRecognizer(&recognizer);
  }
  releaseHeld();
}

void GestureArena::endOfPass() {
  const auto keep = shared_from_this();
  const auto recognizers = active_;
  for (const auto& recognizer : recognizers) {
    // An undecided recogniser stays even with no touches left, so it can take part in a later
    // touch of the same gesture.
    if (!recognizer->isFinished() || !recognizer->touches_.empty()) continue;
    std::erase_if(active_, [&](const auto& r) { return r == recognizer; });
    for (auto& record : records_) {
      std::erase_if(record.recognizers, [&](const auto& r) { return r == recognizer; });
      record.touch->removeGestureRecognizer(recognizer.get());
    }
    recognizer->resetForNextGesture();
  }
  // Runs before the removal, so records whose queues empty now go in this pass. A lifted touch
  // whose end is still held keeps its record until a later one.
  releaseHeld();
  records_.remove_if([](const Record& record) { return record.finished && record.held.empty(); });
}

}  // namespace ui
