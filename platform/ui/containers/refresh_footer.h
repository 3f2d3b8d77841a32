#pragma once

#include <memory>

#include "platform/ui/containers/refresh_control.h"

namespace ui {

class ActivityIndicatorView;

// The automatic load-more footer: a 44-point strip right below the content of a scroll view
// (the bottom inset grows by its height while it is shown). When the user scrolls it fully
// into view while it is Idle, or taps it, refreshing begins and the action runs on a later
// turn of the main loop. endRefreshingWithNoMoreData() shows "已经全部加载完毕" and stops
// loading until resetNoMoreData(). A hidden footer loads nothing and takes no room.
class RefreshFooter : public RefreshControl {
 public:
  static constexpr double kHeight = 44;

  static std::shared_ptr<RefreshFooter> create(Action action);
  explicit RefreshFooter(Action action);
  ~RefreshFooter() override;

  void endRefreshingWithNoMoreData();
  void resetNoMoreData();
  // On by default; off, only a tap begins loading.
  bool automaticallyRefresh() const { return automatic_; }
  void setAutomaticallyRefresh(bool automatic) { automatic_ = automatic; }

  // Overridden from View:
  void layoutSubviews() override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;
  // Overridden from ScrollViewObserver:
  void scrollViewContentOffsetDidChange(ScrollView& scrollView) override;
  void scrollViewContentSizeDidChange(ScrollView& scrollView) override;
  void scrollViewDraggingDidChange(ScrollView& scrollView) override;

 protected:
  void initialize() override;
  void stateDidChange(RefreshState from) override;
  void placeOnScrollView() override;
  bool insetAtTop() const override { return false; }

 private:
  void loadIfInView(ScrollView& scrollView);

  std::shared_ptr<ActivityIndicatorView> spinner_;
  bool automatic_ = true;
};

void setRefreshFooter(ScrollView& scrollView, std::shared_ptr<RefreshFooter> footer);
std::shared_ptr<RefreshFooter> refreshFooter(const ScrollView& scrollView);

}  // namespace ui
