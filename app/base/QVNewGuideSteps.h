#pragma once

#include <functional>

// What the screens ask of the guided tour's overlay (the view QVGuideTour::sharedInstance
// answers), once the overlay implements it. Screens cast the overlay to this interface and do
// nothing when it does not implement it (no tour installed yet).
class QVNewGuideSteps {
 public:
  virtual ~QVNewGuideSteps() = default;

  // Runs, when set, as the user follows the first step, just before the second shows.
  virtual void setHandleBlock(std::function<void()> block) = 0;
  virtual void showView3() = 0;
  virtual void showView5() = 0;
  // The step shown last (0 before the first). The trading tab's steps; a tour without them
  // shows nothing.
  virtual long stepNum() const { return 0; }
  virtual void showView1() {}
  virtual void showView4() {}
  virtual void showView6() {}
  // The mine page's step, shown while step 6 is showing; a tour without it shows nothing.
  virtual void showView7() {}
};
