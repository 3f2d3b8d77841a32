#pragma once

#include "platform/ui/views/touch.h"

namespace ui {

class Window;

// Something that takes part in the responder chain: views, view controllers, windows and the
// application. Touches a responder does not handle go to its next responder.
class Responder {
 public:
  virtual ~Responder() = default;

  virtual Responder* nextResponder() const { return nullptr; }

  virtual void touchesBegan(const TouchSet& touches, const Event& event);
  virtual void touchesMoved(const TouchSet& touches, const Event& event);
  virtual void touchesEnded(const TouchSet& touches, const Event& event);
  virtual void touchesCancelled(const TouchSet& touches, const Event& event);

  // First responder: the one that gets typed text (a text input) within its window.
  virtual bool canBecomeFirstResponder() const { return false; }
  virtual bool canResignFirstResponder() const { return true; }
  // Answers whether this responder is now the first responder.
  virtual bool becomeFirstResponder();
  // Answers false when the responder refuses to give up the role.
  virtual bool resignFirstResponder();
  bool isFirstResponder() const;
  // Called after the window stopped treating this responder as its first responder without
  // resignFirstResponder() having succeeded (a forced endEditing, removal from the window of a
  // responder that refused to resign). The default does nothing.
  virtual void firstResponderWasForgotten() {}

 protected:
  // The window whose first responder this responder can be, or null.
  virtual Window* responderWindow() const { return nullptr; }
};

}  // namespace ui
