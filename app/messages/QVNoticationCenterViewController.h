#pragma once

#include <memory>

#include "app/base/QVViewController.h"
#include "platform/ui/containers/scroll_view.h"

namespace ui {
class SegmentedControl;
}

class QVMessageListViewController;
class QVMessageViewController;
class QVSystemMessageListViewController;

// Three message lists side by side under a segmented control: the trade messages ("交易消息",
// made when the view loads), the conversations ("我的私信") and the system notices ("系统公告"),
// each of the other two made the first time it is chosen. Choosing the second or the third
// page reloads it every time; the first is never reloaded. The pages scroll only by choice
// (dragging is off); the screen owns them as its children.
class QVNoticationCenterViewController : public QVViewController, public ui::ScrollViewDelegate {
 public:
  QVNoticationCenterViewController();
  ~QVNoticationCenterViewController() override;

  void changeSelected();

  std::shared_ptr<ui::SegmentedControl> segmentedControl() const { return segmentedControl_; }
  std::shared_ptr<ui::ScrollView> scrollView() const { return scrollView_; }
  const std::shared_ptr<QVMessageViewController>& messageVC() const { return messageVC_; }
  const std::shared_ptr<QVMessageListViewController>& messageListVC() const {
    return messageListVC_;
  }
  const std::shared_ptr<QVSystemMessageListViewController>& systemMessageVC() const {
    return systemMessageVC_;
  }

  // Overridden from QVViewController:
  void viewDidLoad() override;

  // Overridden from ui::ScrollViewDelegate:
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

 private:
  // Adds `page` as a child whose view fills page `index` of the scroll view.
  void addPage(const std::shared_ptr<ui::ViewController>& page, int index);

  std::shared_ptr<ui::SegmentedControl> segmentedControl_;
  std::shared_ptr<ui::ScrollView> scrollView_;
  std::shared_ptr<QVMessageViewController> messageVC_;
  std::shared_ptr<QVMessageListViewController> messageListVC_;
  std::shared_ptr<QVSystemMessageListViewController> systemMessageVC_;
};
