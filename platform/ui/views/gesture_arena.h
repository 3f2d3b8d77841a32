#pragma once

#include <deque>
#include <list>
#include <memory>
#include <vector>

#include "platform/ui/views/touch.h"

namespace ui {

class GestureRecognizer;
class Window;

// The touch delivery of one window: which recognisers take part in the current gesture, which
// touches the views may see, and which view callbacks are held back until recognisers fail.
// Used by Window and GestureRecognizer only.
class GestureArena : public std::enable_shared_from_this<GestureArena> {
 public:
  explicit GestureArena(Window& window) : window_(window) {}

  void deliver(const Event& event);

  // Recognisers taking part in the current gesture.
  const std::vector<std::shared_ptr<GestureRecognizer>>& recognizers() const { return active_; }
  bool contains(const GestureRecognizer& recognizer) const;

  // Called by GestureRecognizer when its state changes.
  void recognizerDidRecognize(GestureRecognizer& recognizer);
  void recognizerDidFail(GestureRecognizer& recognizer);
  void recognizerDidChangeState();
  // Takes a recogniser out of the gesture (disabled, removed from its view).
  void withdraw(GestureRecognizer& recognizer);
  void ignoreTouch(GestureRecognizer& recognizer, const Touch* touch);

 private:
  struct Record {
    std::shared_ptr<Touch> touch;
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers;
    bool beganDelivered = false;
    bool endDelivered = false;
    bool cancelledForView = false;
    bool finished = false;  // the finger has lifted or was cancelled
    std::deque<TouchPhase> held;
  };

  Record* recordFor(const Touch* touch);
  void attach(const std::shared_ptr<Touch>& touch);
  void deliverToRecognizers(const Event& event);
  void deliverToViews(const Event& event);
  bool holdsBegan(const Record& record) const;
  bool holdsEnded(const Record& record) const;
  void releaseHeld();
  void sendToView(Record& record, TouchPhase phase, const Event* event);
  void cancelTouchesInView(GestureRecognizer& recognizer);
  void endOfPass();
  TouchSet liveTouches() const;

  Window& window_;
  std::vector<std::shared_ptr<GestureRecognizer>> active_;
  std::list<Record> records_;
  int depth_ = 0;
};

}  // namespace ui
