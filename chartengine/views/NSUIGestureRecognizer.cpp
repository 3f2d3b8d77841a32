/*
 * Adapts the platform's gesture recognisers and screen scale to the chart engine's 64-bit counts
 * and indices. Values going to the platform as int pass through toIndex first, while results
 * coming back widen without loss. The functions hold no state of their own.
 */
#include "chartengine/views/NSUIGestureRecognizer.h"

#include <climits>
#include <cmath>

#include "platform/runtime/device.h"
#include "platform/ui/gestures/pan_gesture_recognizer.h"
#include "platform/ui/gestures/pinch_gesture_recognizer.h"
#include "platform/ui/gestures/rotation_gesture_recognizer.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/views/view.h"

namespace chartengine {
namespace {

// Clamps instead of casting directly, because a plain cast could wrap a huge index onto a real
// touch: 4294967296 would become 0, but here it becomes 2147483647.
int toIndex(qint64 value) {
  if (value < INT_MIN) return INT_MIN;
  if (value > INT_MAX) return INT_MAX;
  return static_cast<int>(value);
}

}  // namespace

qint64 nsuiNumberOfTapsRequired(const ui::TapGestureRecognizer& recognizer) {
  return recognizer.numberOfTapsRequired();
}

void setNsuiNumberOfTapsRequired(ui::TapGestureRecognizer& recognizer, qint64 taps) {
  recognizer.setNumberOfTapsRequired(toIndex(taps));
}

qint64 nsuiNumberOfTouches(const ui::TapGestureRecognizer& recognizer) {
  return recognizer.numberOfTouches();
}

qint64 nsuiNumberOfTouches(const ui::PanGestureRecognizer& recognizer) {
  return recognizer.numberOfTouches();
}

QPointF nsuiLocationOfTouch(const ui::PanGestureRecognizer& recognizer, qint64 touch,
                            const ui::View* view) {
  // Clamping keeps the sign and size of an out-of-range index, so a negative one stays negative
  // and does not turn into a valid touch.
  return recognizer.locationOfTouch(toIndex(touch), view);
}

QPointF nsuiLocationOfTouch(const ui::PinchGestureRecognizer& recognizer, qint64 touch,
                            const ui::View* view) {
  return recognizer.locationOfTouch(toIndex(touch), view);
}

double nsuiRotation(const ui::RotationGestureRecognizer& recognizer) {
  return recognizer.rotation();
}

void setNsuiRotation(ui::RotationGestureRecognizer& recognizer, double rotation) {
  recognizer.setRotation(rotation);
}

double nsuiScale(const ui::PinchGestureRecognizer& recognizer) {
  return recognizer.scale();
}

void setNsuiScale(ui::PinchGestureRecognizer& recognizer, double scale) {
  recognizer.setScale(scale);
}

std::vector<std::shared_ptr<ui::GestureRecognizer>> nsuiGestureRecognizers(const ui::View& view) {
  return view.gestureRecognizers();
}

NSUIScreen NSUIMainScreen() {
  const double scale = rt::Device::current().screenScale();
  // A zero, negative, infinite or NaN scale falls back to 1.0, so callers can size images with the
  // result.
  return NSUIScreen{std::isfinite(scale) && scale > 0 ? scale : 1.0};
}

}  // namespace chartengine
