#pragma once

#include <array>
#include <memory>

#include "app/base/QVRootViewController.h"
#include "app/core/QVScreenKit.h"
#include "platform/ui/containers/scroll_view.h"

class GSCustomSegmentView;
class MQProgressView;
class QVEntrustViewController;
class QVPositionsViewController;
class QVTradeViewController;
class QVTransactionTopView;
struct QVPositions;

namespace rt {
class Timer;
}

// The trading tab ("资金"), reached only signed in: the account header with the margin-ratio
// bar, the segment bar "持仓", "委托", "交易", "资金" and the four pages side by side in a
// horizontally paged area (positions, pending orders, all orders and the funds subsystem's
// "QVPayRecordViewController", each made on its first selection; the positions page at once).
//
// - Heartbeat: POST "/api/v2/accounts/online" at once and every 60 s from loading (and again
//   from every appearance: the first showing sends two) until the tab disappears; paused while
//   the app is in the background and sent at once when it comes back with the tab on screen.
// - Appearance: refreshes the selected page (0 and 2: pull-down, or reloadData during the
//   guided tour; 3: pull-down; 1: nothing), links the realtime feed and puts it online, and
//   runs the tour's steps of this tab. Disappearance takes the whole realtime service offline.
// - Redraw on every account snapshot and sign-in change: the title "我的交易" in place of the
//   connecting title, the holdings to the positions page, the snapshot to the header and the
//   margin ratio used ÷ account value (compared in single precision: up to 0.4 green, up to 0.8
//   yellow, above red; "%.2f%%" of it, "--" without a used margin).
// - "QVLossOrSurplusNotification" selects the page it names.
class QVTransactionViewController : public QVRootViewController, public ui::ScrollViewDelegate {
 public:
  static constexpr int kPageCount = 4;

  QVTransactionViewController();
  ~QVTransactionViewController() override;

  // The page index selected last (0 to 3).
  long long segmentedIndex() const { return segmentedIndex_; }
  void changeSelected(long long index);
  // The guided tour's steps on this tab (only while it runs).
  void segmentToTransactionView();
  void sendUserOnLine();
  void setupOnlineTimer();

  const std::shared_ptr<QVPositionsViewController>& positionVC() const { return positionVC_; }
  const std::shared_ptr<QVEntrustViewController>& entrustVC() const { return entrustVC_; }
  const std::shared_ptr<QVTradeViewController>& tradeVC() const { return tradeVC_; }
  const std::shared_ptr<ui::ViewController>& payRecordVC() const { return payRecordVC_; }
  const std::shared_ptr<QVPositions>& position() const { return position_; }
  const std::shared_ptr<rt::Timer>& onlineTimer() const { return onlineTimer_; }

  std::shared_ptr<ui::View> contentView();
  std::shared_ptr<ui::ScrollView> baseScrollView();
  std::shared_ptr<QVTransactionTopView> topView();
  std::shared_ptr<GSCustomSegmentView> segmentView();
  std::shared_ptr<MQProgressView> progressView();

  // Overridden from QVRootViewController:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Overridden from ui::ScrollViewDelegate:
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

 protected:
  void initialize() override;

 private:
  void layoutSubViews();
  void addNotifications();
  void addPositionViewController();
  // Places a page's view at its index and makes it a child.
  void placePage(ui::ViewController& page, int index);
  void refreshPage(ui::ViewController* page, bool guideReloads);
  void redraw();
  void drawMarginRatio();
  void changeViewcontroller(int index);
  void goBackGround();
  void goForeGround();
  void guideViewLinkWilddog();
  double screenWidth() const;

  QVScreenKit kit_{this};
  std::shared_ptr<rt::Timer> onlineTimer_;
  bool heartbeatPaused_ = false;
  std::shared_ptr<QVPositionsViewController> positionVC_;
  std::shared_ptr<QVEntrustViewController> entrustVC_;
  std::shared_ptr<QVTradeViewController> tradeVC_;
  std::shared_ptr<ui::ViewController> payRecordVC_;
  long long segmentedIndex_ = 0;
  std::shared_ptr<QVPositions> position_;
  std::shared_ptr<ui::View> contentView_;
  std::shared_ptr<ui::ScrollView> baseScrollView_;
  std::shared_ptr<QVTransactionTopView> topView_;
  std::shared_ptr<GSCustomSegmentView> segmentView_;
  std::shared_ptr<MQProgressView> progressView_;
};
