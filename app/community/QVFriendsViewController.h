#pragma once

#include <memory>

#include "platform/ui/containers/scroll_view.h"
#include "platform/ui/views/view_controller.h"

namespace ui {
class SegmentedControl;
}

class QVFansListViewController;
class QVFollowListViewController;

// The friends screen: the signed-in user's followees (" 我的关注 ") and fans (" 我的粉丝 ") side
// by side in a pager, switched by the segmented control in the bar or by a swipe; the bar's
// right item opens the masters screen. Both lists are its child screens and start loading when
// it loads.
class QVFriendsViewController : public ui::ViewController, public ui::ScrollViewDelegate {
 public:
  QVFriendsViewController();
  ~QVFriendsViewController() override;

  const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<ui::SegmentedControl>& segmentedControl() const {
    return segmentedControl_;
  }
  const std::shared_ptr<QVFollowListViewController>& followListVC() const { return followListVC_; }
  const std::shared_ptr<QVFansListViewController>& fansListVC() const { return fansListVC_; }

  void changeSelected();
  void gotoRankList();

  // Overridden from ui::ViewController:
  void viewDidLoad() override;

  // Overridden from ui::ScrollViewDelegate:
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

 private:
  void customSegmentedControl();
  void addSubView();
  void addChildViewController();

  std::shared_ptr<ui::ScrollView> scrollView_;
  std::shared_ptr<ui::SegmentedControl> segmentedControl_;
  std::shared_ptr<QVFollowListViewController> followListVC_;
  std::shared_ptr<QVFansListViewController> fansListVC_;
};
