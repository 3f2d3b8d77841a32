/*
 * Gives responders their default behaviour: touches travel up the chain, and first-responder
 * changes go through the window. Each touch handler passes the same touches and event to
 * nextResponder(), and the walk stops where that is null or an override does not forward. The
 * window holds the current first responder, so no flag is kept here.
 */
#include "platform/ui/views/responder.h"

#include "platform/ui/views/window.h"

namespace ui {

void Responder::touchesBegan(const TouchSet& touches, const Event& event) {
  if (Responder* next = nextResponder()) next->touchesBegan(touches, event);
}

void Responder::touchesMoved(const TouchSet& touches, const Event& event) {
  if (Responder* next = nextResponder()) next->touchesMoved(touches, event);
}

void Responder::touchesEnded(const TouchSet& touches, const Event& event) {
  if (Responder* next = nextResponder()) next->touchesEnded(touches, event);
}

void Responder::touchesCancelled(const TouchSet& touches, const Event& event) {
  if (Responder* next = nextResponder()) next->touchesCancelled(touches, event);
}

bool Responder::becomeFirstResponder() {
  if (isFirstResponder()) return true;
  if (!canBecomeFirstResponder()) return false;
  Window* window = responderWindow();
  if (!window) return false;
  return window->setFirstResponder(this);
}

bool Responder::resignFirstResponder() {
  if (!canResignFirstResponder()) return false;
  // Without a window there is nothing to clear, and the answer is still true.
  if (Window* window = responderWindow()) window->forgetFirstResponder(this);
  return true;
}

bool Responder::isFirstResponder() const {
  Window* window = responderWindow();
  return window && window->firstResponder() == this;
}

}  // namespace ui
