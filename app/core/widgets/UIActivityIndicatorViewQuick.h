#pragma once

namespace ui {
class ActivityIndicatorView;
}

namespace UIActivityIndicatorViewQuick {

// Starts the animation and shows the indicator.
void start(ui::ActivityIndicatorView& indicator);
// Stops the animation and hides the indicator.
void stop(ui::ActivityIndicatorView& indicator);

}  // namespace UIActivityIndicatorViewQuick
