#pragma once

#include <memory>

#include "app/core/QVScreenKit.h"
#include "app/shell/base/QVViewController.h"
#include "app/trading/QVMarketPositionView.h"
#include "app/trading/QVMarketTradeView.h"
#include "platform/ui/containers/scroll_view.h"

class QVConfirmAlert;
class QVOrderPlacement;
class QVRestOrderViewController;
struct QVProduct;
struct QVPushProduct;

namespace svc {
class RealtimeReference;
}
namespace ui {
class Label;
}

// The trading part of the product screen, on a screen of its own: it stands in for the product
// detail screen until that screen exists, and hosts the order-entry and holding panels exactly
// as the product screen does.
//
// - Opened with a product (an id is enough); loading asks for the whole product by id and
//   titles the screen with its name.
// - The order panel lies in a scroll view at (0, 10 scaled), the screen's width, 215.5 scaled
//   high; dragging the scroll view ends editing. Buy and sell run QVOrderPlacement, with the
//   screen's once-only funds warning.
// - The holding panel waits below the screen and slides in (0.3 s) by 113 while the product's
//   market is open, 69 while it is closed, when the account snapshot holds the product's symbol;
//   it slides out when it no longer does. Its "平仓" asks first and closes at market under the
//   close latch ("平仓成功" / "平仓失败,请稍后再试!"); its stop button opens the stop-order screen.
// - Every appearance links the realtime feed and puts it online; the snapshot reaches the order
//   panel (finance) and the holding panel on every account event (observed when signed in at
//   loading) and at sign-in.
// - While the market is open and the app in the foreground the product's realtime node feeds
//   the order panel with ticks newer than the last one accepted (the product's own `t` first).
// - During the guided tour each appearance shows the tour's third step, whose go-on fills in a
//   quantity of 10; an order placed then takes the user to the trading tab's positions.
class QVTradePanelHost : public QVViewController,
                         public QVMarketTradeViewDelegate,
                         public QVMarketPositionViewDelegate,
                         public ui::ScrollViewDelegate {
 public:
  QVTradePanelHost();
  ~QVTradePanelHost() override;

  const std::shared_ptr<QVProduct>& product() const { return product_; }
  void setProduct(std::shared_ptr<QVProduct> product) { product_ = std::move(product); }
  // The product as loaded (null until the answer).
  const std::shared_ptr<QVProduct>& detailProduct() const { return detail_; }

  const std::shared_ptr<QVMarketTradeView>& tradeView() const { return tradeView_; }
  const std::shared_ptr<QVMarketPositionView>& positionView() const { return positionView_; }
  const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<QVOrderPlacement>& placement() const { return placement_; }
  const std::shared_ptr<QVConfirmAlert>& confirmation() const { return confirmation_; }
  bool canAlert() const { return canAlert_; }
  bool isClosing() const { return kit_.isActing(QVAction::Close); }
  // Whether the product's live ticks are observed.
  bool observesTicks() const { return tickHandle_ != 0; }

  void reloadAccountFinance();
  void judgeShowPositionView();
  void unwind();

  // Overridden from QVViewController:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Overridden from QVMarketTradeViewDelegate:
  void tradeButtonDidClick() override;
  // Overridden from QVMarketPositionViewDelegate:
  void closeOutButtonDidClick() override;
  void stopButtonDidClick() override;
  // Overridden from ui::ScrollViewDelegate:
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;

 private:
  enum class Load { Product };

  void getProductDetail();
  void productLoaded();
  void receivePositions();
  void loginStatusDidChange();
  void observeTicks();
  void stopTicks();
  void tickArrived(const std::shared_ptr<QVPushProduct>& tick);
  void showQuote();

  QVScreenKit kit_{this};
  std::shared_ptr<QVProduct> product_;
  std::shared_ptr<QVProduct> detail_;
  std::shared_ptr<ui::ScrollView> scrollView_;
  std::shared_ptr<QVMarketTradeView> tradeView_;
  std::shared_ptr<QVMarketPositionView> positionView_;
  std::shared_ptr<ui::Label> quoteLabel_;
  std::shared_ptr<QVOrderPlacement> placement_;
  std::shared_ptr<QVConfirmAlert> confirmation_;
  std::shared_ptr<QVRestOrderViewController> stopOrders_;
  std::shared_ptr<svc::RealtimeReference> tickNode_;
  unsigned long long tickHandle_ = 0;
  std::optional<double> lastTick_;
  bool canAlert_ = true;
};
