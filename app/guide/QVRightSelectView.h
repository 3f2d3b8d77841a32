#pragma once

#include <functional>
#include <memory>

#include "platform/ui/views/view.h"

namespace ui {
class Button;
}

// The tour's leave control: a red tab "离开导航" peeking 28 points in from the right screen
// edge, which opens into a cancel ("取消") / confirm ("确定") panel. The control is 100 points
// wide and clips; all its sizes are fixed points.
//
// - Closed: the panel at (72, 0, 100, 36), so only its left 28 points show. Open: the panel at
//   (0, 0, 100, 78), uncovering the two buttons under the tab, and the backdrop at alpha 0.66.
// - The tab and cancel toggle between the two over 1 s, then tell `showBlock` the new state.
// - Confirm (reachable only while open) ends the tour: the shared tour controller's removeSelf
//   and "NewGuideState" off, stored at once. `showBlock` is not told.
// - showView1() is the hint the tour plays as step 2 begins: unhidden, the whole tab slides in
//   over 1.5 s on a white backdrop at 0.66, and 1 s after that animation ended (finished or
//   not) slides back over 1.5 s, unless the user opened the panel meanwhile; the open state
//   does not change. Only the hint colours the backdrop: a control that never played it opens
//   without one.
class QVRightSelectView : public ui::View {
 public:
  explicit QVRightSelectView(const QRectF& frame = {});
  ~QVRightSelectView() override;

  static const QRectF kClosedPanel;
  static const QRectF kOpenPanel;
  static const QRectF kHintPanel;

  const std::shared_ptr<ui::View>& changeView() const { return changeView_; }
  const std::shared_ptr<ui::Button>& sureBtn() const { return sureBtn_; }
  const std::shared_ptr<ui::Button>& cancelBtn() const { return cancelBtn_; }
  const std::shared_ptr<ui::Button>& selectBtn() const { return selectBtn_; }
  const std::shared_ptr<ui::View>& backgroundView() const { return backgroundView_; }
  bool isShow() const { return isShow_; }

  void setShowBlock(std::function<void(bool)> block) { showBlock_ = std::move(block); }

  // The action of the three buttons.
  void show(ui::Button& sender);
  // The hint.
  void showView1();

 protected:
  void initialize() override;

 private:
  std::shared_ptr<ui::Button> makeButton(const QRectF& frame, const QString& title);
  void toggle();

  std::shared_ptr<ui::View> changeView_;
  std::shared_ptr<ui::Button> sureBtn_;
  std::shared_ptr<ui::Button> cancelBtn_;
  std::shared_ptr<ui::Button> selectBtn_;
  bool isShow_ = false;
  std::function<void(bool)> showBlock_;
  std::shared_ptr<ui::View> backgroundView_;
};
