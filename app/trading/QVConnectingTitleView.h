#pragma once

#include <memory>

#include "platform/ui/views/view.h"

namespace ui {
class ActivityIndicatorView;
class Label;
}  // namespace ui

// The trading tab's navigation title until the account feed has delivered: a turning indicator
// at the left edge, centred vertically, and "连接中..." (white, bold 17) right after it.
class QVConnectingTitleView : public ui::View {
 public:
  explicit QVConnectingTitleView(const QRectF& frame = {});
  ~QVConnectingTitleView() override;

  std::shared_ptr<ui::ActivityIndicatorView> activityIndicatorView() const {
    return activityIndicatorView_.lock();
  }
  std::shared_ptr<ui::Label> connectingLabel() const { return connectingLabel_.lock(); }

 protected:
  void initialize() override;

 private:
  std::weak_ptr<ui::ActivityIndicatorView> activityIndicatorView_;
  std::weak_ptr<ui::Label> connectingLabel_;
};
