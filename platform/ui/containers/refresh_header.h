#pragma once

#include <QDateTime>
#include <memory>
#include <optional>

#include "platform/ui/containers/refresh_control.h"

namespace ui {

class ActivityIndicatorView;

// The pull-down refresh header: a 54-point strip above the content of a scroll view. Pulling
// the content down past it turns Idle into Pulling ("松开立即刷新"); letting go while Pulling
// begins refreshing: the header stays in view (the scroll view's top inset grows by its
// height) and the action runs on a later turn of the main loop. endRefreshing() puts the
// content back and records the last-updated time shown under the state ("最后更新：今天 10:05").
class RefreshHeader : public RefreshControl {
 public:
  static constexpr double kHeight = 54;

  static std::shared_ptr<RefreshHeader> create(Action action);
  explicit RefreshHeader(Action action);
  ~RefreshHeader() override;

  std::shared_ptr<Label> lastUpdatedTimeLabel() const { return timeLabel_; }
  std::optional<QDateTime> lastUpdatedTime() const { return lastUpdated_; }

  // Overridden from View:
  void layoutSubviews() override;
  // Overridden from ScrollViewObserver:
  void scrollViewContentOffsetDidChange(ScrollView& scrollView) override;
  void scrollViewDraggingDidChange(ScrollView& scrollView) override;

 protected:
  void initialize() override;
  void stateDidChange(RefreshState from) override;
  void placeOnScrollView() override;
  bool insetAtTop() const override { return true; }

 private:
  void showLastUpdatedTime();

  std::shared_ptr<Label> timeLabel_;
  std::shared_ptr<View> arrow_;
  std::shared_ptr<ActivityIndicatorView> spinner_;
  std::optional<QDateTime> lastUpdated_;
};

// Puts the header on the scroll view (replacing the one it had; null removes it).
void setRefreshHeader(ScrollView& scrollView, std::shared_ptr<RefreshHeader> header);
std::shared_ptr<RefreshHeader> refreshHeader(const ScrollView& scrollView);

}  // namespace ui
