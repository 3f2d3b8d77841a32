#pragma once

#include <memory>

namespace ui {

class View;

// Keeps a form above the keyboard. While the keyboard is up and the first responder lies in
// the registered view, the view is moved up by the shift the screen asked for (50 points in the
// app's forms), with the keyboard's animation; it moves back when the keyboard goes down or the
// first responder leaves it. With the retract behaviour (on by default) a tap on the view
// outside a text input or control ends editing, which takes the keyboard down.
//
// One view at a time: registering another puts the previous one back in place first;
// registering the same view again only takes the new settings. The view is held weakly and
// forgotten when it goes.
class KeyboardAvoiding {
 public:
  static void setAvoidingView(const std::shared_ptr<View>& view, double shiftHeight,
                              bool retractsOnTap = true);
  static void removeAvoidingView();
  static std::shared_ptr<View> avoidingView();
  static double shiftHeight();
  // Whether the view is moved up now.
  static bool isShifted();
};

}  // namespace ui
