#pragma once

#include <memory>

#include "app/base/QVViewController.h"
#include "platform/ui/containers/scroll_view.h"
#include "platform/ui/controllers/alert_view.h"

namespace ui {
class SegmentedControl;
}

class QVRankProductViewController;

// The product rankings: the gainers (" 涨幅榜 ") and the losers (" 跌幅榜 ") on two pages of a
// horizontal pager, switched by the segmented title or a swipe. Only the selected list loads:
// each time the pager will appear, when a segment is chosen and when a swipe comes to rest.
// The information button explains the leverage profit in one alert, never two at once.
class QVProductRankingViewController : public QVViewController,
                                       public ui::ScrollViewDelegate,
                                       public ui::AlertViewDelegate {
 public:
  ~QVProductRankingViewController() override;

  const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
  // The segmented title, made on first use.
  std::shared_ptr<ui::SegmentedControl> customNavigationTitleView();
  const std::shared_ptr<QVRankProductViewController>& riseVC() const { return riseVC_; }
  const std::shared_ptr<QVRankProductViewController>& fallVC() const { return fallVC_; }
  const std::shared_ptr<ui::AlertView>& alertView() const { return alertView_; }

  void changeSelected();
  void showPromptView();

  // Overridden from QVViewController:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // Overridden from ui::ScrollViewDelegate:
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

 private:
  void addSubView();
  void addChildViewController();
  // Reloads the list of the selected segment.
  void reloadSelectedList();

  std::shared_ptr<ui::ScrollView> scrollView_;
  std::shared_ptr<ui::SegmentedControl> segmentedControl_;
  std::shared_ptr<QVRankProductViewController> riseVC_;
  std::shared_ptr<QVRankProductViewController> fallVC_;
  std::shared_ptr<ui::AlertView> alertView_;
};
