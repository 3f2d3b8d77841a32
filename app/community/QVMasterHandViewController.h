#pragma once

#include <memory>

#include "app/base/QVViewController.h"
#include "platform/ui/containers/scroll_view.h"

namespace ui {
class SegmentedControl;
}

class QVRankTableViewController;

// The masters screen: the two rank lists " 收益高手 " (the month's profit) and " 常胜高手 " (the
// overall win rate) side by side in a pager, switched by the segmented control in the bar or by
// a swipe; the bar's search item opens the user search.
//
// - Choosing a segment shows and reloads its list; a swipe selects the segment without
//   reloading; each appearance reloads the selected list.
// - The list shown is logged as a screen view ("收益高手界面", "常胜高手界面").
class QVMasterHandViewController : public QVViewController, public ui::ScrollViewDelegate {
 public:
  QVMasterHandViewController();
  ~QVMasterHandViewController() override;

  const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<ui::SegmentedControl>& segmentedControl() const {
    return segmentedControl_;
  }
  const std::shared_ptr<QVRankTableViewController>& newPromotionViewController() const {
    return newPromotionViewController_;
  }
  const std::shared_ptr<QVRankTableViewController>& everVictoriousViewController() const {
    return everVictoriousViewController_;
  }

  // The title control, made once.
  std::shared_ptr<ui::SegmentedControl> customNavigationTitleView();
  void changeSelected();
  void gotoSearchUser();

  // Overridden from QVViewController:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // Overridden from ui::ScrollViewDelegate:
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

 private:
  void addPager();
  void addLists();
  QVRankTableViewController& selectedList() const;

  std::shared_ptr<ui::ScrollView> scrollView_;
  std::shared_ptr<ui::SegmentedControl> segmentedControl_;
  std::shared_ptr<QVRankTableViewController> newPromotionViewController_;
  std::shared_ptr<QVRankTableViewController> everVictoriousViewController_;
};
