#pragma once

#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "app/base/QVNewGuideSteps.h"
#include "platform/ui/views/view.h"

class GuideView;

// The guided tour for a newly registered user: one shared controller, a full-screen view on the
// application window above every screen, holding at most one step overlay at a time, the number
// of the step shown last and the hand-over block through which the screen hosting a step lets
// the overlay drive it. The screens reach it through QVGuideTour's hook (install() fills it) and
// QVNewGuideSteps; "NewGuideState" in the user defaults says the tour runs and is the tour's
// only lasting state.
//
// Steps (each does nothing unless its precondition holds):
//   1  no step-1 overlay yet        the welcome offer over the trading tab (TradeGuideView 1):
//                                   10001 runs the hand-over block, then step 2; 10002 ends the
//                                   tour (removeSelf, "NewGuideState" off and stored)
//   2  a step-1 overlay exists      the market guide; the leave control shown, its hint played
//   3  a step-2 overlay exists      the product-detail guide; the leave control shown
//   4  a step-3 overlay exists      the new position (TradeGuideView 2)
//   5  a step-4 overlay exists      the position detail's close (TradeDetailGuideView)
//   6  a step-5 overlay exists      closed, the trades page (TradeGuideView 3)
//   7  a step-6 overlay exists      the mine page (MineGuideView), its leave control hidden
// Step N (2 to 7) sets the step number to N and hides, tears down, removes and releases the
// overlay of step N − 1 first; if an overlay of step N exists it stops there. Steps 3 to 7
// clear the hand-over block first (the host sets its own after the call). Steps 3, 6 and 7
// make the controller take touches again; 4 and 5 leave it as the step before left it (off).
// Overlays that hand the screen to the user relay to the controller's current hand-over block,
// holding the controller weakly.
//
// removeSelf() tears down and releases every overlay, takes the controller off the window and
// forgets the shared one: the next sharedInstance() is a fresh controller at step 0. It does
// not turn "NewGuideState" off; whoever ends the tour does.
class QVNewGuideView : public ui::View, public QVNewGuideSteps {
 public:
  static const QString kNewGuideState;

  // The shared controller, made with the main screen's bounds when there is none.
  static std::shared_ptr<QVNewGuideView> sharedInstance();
  // The shared controller when there is one, without making one.
  static std::shared_ptr<QVNewGuideView> existingInstance();
  // Fills QVGuideTour's hook with this tour. The program calls it once at start.
  static void install();

  explicit QVNewGuideView(const QRectF& frame = {});
  ~QVNewGuideView() override;

  // Step 2, started by step 1's 10001.
  void showView2();
  void removeSelf();

  const std::function<void()>& handleBlock() const { return handleBlock_; }
  void setStepNum(long step) { stepNum_ = step; }
  // The overlay of step 1 to 7, or null.
  std::shared_ptr<GuideView> guideView(int step) const;

  // Overridden from QVNewGuideSteps:
  void setHandleBlock(std::function<void()> block) override { handleBlock_ = std::move(block); }
  long stepNum() const override { return stepNum_; }
  void showView1() override;
  void showView3() override;
  void showView4() override;
  void showView5() override;
  void showView6() override;
  void showView7() override;
  void stepActionFailed() override;

 private:
  // Sets the step number and releases the overlay before it; false when step N's overlay
  // exists already (the step stops there).
  bool enterStep(int step);
  void releaseOverlay(int step);
  void addOverlay(int step, std::shared_ptr<GuideView> overlay);
  // A block that runs the controller's current hand-over block.
  std::function<void()> relay();
  void welcomeButtonTapped(int tag);

  std::array<std::shared_ptr<GuideView>, 7> guideViews_;
  std::function<void()> handleBlock_;
  long stepNum_ = 0;
};
