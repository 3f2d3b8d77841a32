#pragma once

#include <array>
#include <memory>

#include "app/base/QVViewController.h"
#include "platform/ui/containers/scroll_view.h"

class GSCustomSegmentView;
class QVDepositRecordViewController;

// The deposit records ("充值记录", record type 0) or the withdrawal records ("取款记录", 1):
// a segment bar over four pages side by side in a paging scroll view, one per filter:
//
//   "全部" all   "待支付" / "待收款" 1   "进行中" 5 / 4   "成功" 3
//
// The opener sets the record type once, which builds the screen, then pushes it. Every
// appearance reloads the first page of all four pages. Titles and pages follow each other.
class QVRechargeRecordViewController : public QVViewController, public ui::ScrollViewDelegate {
 public:
  static constexpr double kSegmentTop = 64;
  static constexpr double kSegmentHeight = 44;

  QVRechargeRecordViewController();
  ~QVRechargeRecordViewController() override;

  qint64 recordType() const { return recordType_; }
  void setRecordType(qint64 recordType);

  std::shared_ptr<GSCustomSegmentView> segmentView();
  std::shared_ptr<ui::ScrollView> baseScrollView();
  // The pages in segment order: all, unpaid, in progress, succeeded.
  std::shared_ptr<QVDepositRecordViewController> page(int index);

  // Overridden from QVViewController:
  void viewWillAppear(bool animated) override;

  // Overridden from ui::ScrollViewDelegate:
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

 private:
  void layoutSubViews();
  double screenWidth() const;

  qint64 recordType_ = 0;
  std::shared_ptr<GSCustomSegmentView> segmentView_;
  std::shared_ptr<ui::ScrollView> baseScrollView_;
  std::array<std::shared_ptr<QVDepositRecordViewController>, 4> pages_;
};
