#pragma once

// What a screen costs while nothing on it changes: the frames it asks for and the layout passes
// it runs over a stretch of the manual clock, drawn as the desktop window draws, the whole
// screen once for every frame asked for, at most 60 times a second.

#include <functional>

#include "platform/ui/layers/display.h"
#include "platform/ui/testing/test_driver.h"
#include "platform/ui/views/layout_passes.h"
#include "platform/ui/views/renderer.h"

namespace ui {

class QuietMeter {
 public:
  struct Activity {
    long long frames = 0;
    long long layoutPasses = 0;
  };

  QuietMeter() : listener_(ui::display::addListener([this] { asked_ = true; })) {}
  ~QuietMeter() { ui::display::removeListener(listener_); }
  QuietMeter(const QuietMeter&) = delete;
  QuietMeter& operator=(const QuietMeter&) = delete;

  // Draws what is pending, then steps the clock `seconds` frame by frame and answers the frames
  // drawn and the layout passes run meanwhile. `eachSecond`, when given, runs at the start of
  // every second: what goes on elsewhere meanwhile (the account feed's events, say).
  Activity measure(ui::TestDriver& driver, double seconds,
                   const std::function<void()>& eachSecond = nullptr) {
    for (int i = 0; i < 10; ++i)
      step(driver);
    Activity activity;
    const long long layoutsBefore = ui::layoutPassCount();
    const int frames = static_cast<int>(seconds * kFramesPerSecond);
    for (int i = 0; i < frames; ++i) {
      if (eachSecond && i % kFramesPerSecond == 0) eachSecond();
      activity.frames += step(driver) ? 1 : 0;
    }
    activity.layoutPasses = ui::layoutPassCount() - layoutsBefore;
    return activity;
  }

 private:
  static constexpr int kFramesPerSecond = 60;

  // One frame: the clock moves on, and the screen is drawn when a frame was asked for.
  bool step(ui::TestDriver& driver) {
    driver.advance(1.0 / kFramesPerSecond);
    if (!asked_) return false;
    asked_ = false;
    ui::Renderer::renderScreen(1, true);
    return true;
  }

  ui::display::ListenerId listener_;
  bool asked_ = false;
};

}  // namespace ui
