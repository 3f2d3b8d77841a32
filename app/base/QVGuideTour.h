#pragma once

#include <functional>
#include <memory>

namespace ui {
class View;
}

// The guided tour lies above the base screens; the program installs it at start. While no tour
// is installed, showing it shows nothing and removing it does nothing.
struct QVGuideTour {
  // The one tour overlay of the run (made on first use), or null.
  std::function<std::shared_ptr<ui::View>()> sharedInstance;
  // Takes the overlay off the screen and drops it.
  std::function<void()> removeSelf;

  static QVGuideTour& shared();
};
