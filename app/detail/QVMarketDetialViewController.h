#pragma once

#include <memory>
#include <optional>

#include "app/base/QVShellPages.h"
#include "app/base/QVViewController.h"
#include "app/core/QVScreenKit.h"
#include "app/trading/QVMarketPositionView.h"
#include "app/trading/QVMarketTradeView.h"
#include "platform/ui/containers/scroll_view.h"

class QVChartLandscapeViewController;
class QVChartPortraitViewController;
class QVConfirmAlert;
class QVMarketDetialActivityView;
class QVMarketDetialDimView;
class QVMarketPriceView;
class QVOrderPlacement;
class QVRestOrderViewController;
struct QVPositions;
struct QVProduct;
struct QVProductModel;
struct QVPushProduct;

namespace rt {
class Timer;
}
namespace svc {
class RealtimeReference;
class RealtimeSnapshot;
}  // namespace svc
namespace ui {
class Button;
}

// The screen of one tradable product: the price header, the order-entry panel and the portrait
// chart in a scroll view, the holding panel sliding up from the bottom, the price-alert and
// watchlist buttons in the navigation bar, and a cover over the header and the order panel
// while the product's market is closed.
//
// Opened with a product of which only `id` need be filled (setProduct, before the view loads):
// - Loading shows the spinner cover, "加载中" and a spinner in the navigation bar, and asks for
//   the whole record (with the token when signed in). Only the newest load's answer is used.
//   A failure (or an answer without a product) shows "加载失败" and a full-screen reload button.
//   Success fills the header and the order panel, builds the navigation bar (the name over the
//   symbol; the alert and watchlist buttons by `subscribe` and `like`), applies the market
//   state, starts the presence ping, places the holding panel and, when the handed-in product
//   had no symbol, takes the record as the product and has the charts load its minutes again.
// - The portrait chart (QVChartPortraitViewController, a child screen given the product handed
//   in) fills the scroll view below the order panel; a tap on its lower part presents the
//   landscape chart with the current product.
// - Open market: the cover hides, the product's realtime node "products/<symbol lower-cased,
//   '/' as '-'>" feeds the header, the order panel and the landscape chart with every tick whose
//   `t` is strictly newer than the newest shown (the record's first; without one, none).
//   Ticks never redraw a chart. Closed market: the cover shows and takes every touch on the header
//   and the order panel, and nothing is observed.
// - The presence ping (POST /api/v2/products/<id>/online) goes out at once after each
//   successful load and every 60 s while the app is in the foreground.
// - The holding panel rises by 113 (open) or 69 (closed) when the account snapshot holds the
//   product's symbol, and goes back below the screen when it does not or when there is no
//   snapshot (signed out). It follows the feed only when someone was signed in as the screen
//   loaded.
// - Orders, the once-per-screen funds warning, closing and stop orders are the trading
//   subsystem's (QVOrderPlacement, QVHoldingActions); none is sent twice by repeated taps.
// - Background: the ticks and the ping stop, and a screen opened from a notification closes.
//   Foreground: the whole load again.
// Observers, timers, answers and alerts hold the screen weakly; all stop with it.
class QVMarketDetialViewController : public QVViewController,
                                     public QVMarketTradeViewDelegate,
                                     public QVMarketPositionViewDelegate,
                                     public ui::ScrollViewDelegate,
                                     public QVRemoteDetailPage {
 public:
  static constexpr double kPingInterval = 60.0;

  QVMarketDetialViewController();
  ~QVMarketDetialViewController() override;

  const std::shared_ptr<QVProduct>& product() const { return product_; }
  void setProduct(std::shared_ptr<QVProduct> product) { product_ = std::move(product); }
  // The loaded record (null until the first successful load).
  const std::shared_ptr<QVProductModel>& detialModel() const { return detialModel_; }
  const std::shared_ptr<QVPushProduct>& pushProduct() const { return pushProduct_; }
  const std::optional<double>& t() const { return t_; }
  bool canAlert() const { return canAlert_; }
  bool isFromeRemoteNote() const { return fromRemoteNote_; }

  const std::shared_ptr<QVMarketPriceView>& priceView() const { return priceView_; }
  const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<QVMarketTradeView>& tradeView() const { return tradeView_; }
  std::shared_ptr<QVChartPortraitViewController> chartPortraitViewController() const {
    return chartPortraitViewController_.lock();
  }
  const std::shared_ptr<ui::View>& runChartView() const { return runChartView_; }
  // The landscape chart while it is presented.
  std::shared_ptr<QVChartLandscapeViewController> chartLandscapeViewController() const;
  const std::shared_ptr<ui::View>& chartTapArea() const { return chartTapArea_; }
  const std::shared_ptr<QVMarketDetialDimView>& dimView() const { return dimView_; }
  const std::shared_ptr<QVMarketDetialActivityView>& activityView() const { return activityView_; }
  const std::shared_ptr<ui::Button>& reloadButton() const { return reloadButton_; }
  const std::shared_ptr<QVMarketPositionView>& positionView() const { return positionView_; }
  const std::shared_ptr<ui::Button>& remindbutton() const { return remindbutton_; }
  const std::shared_ptr<ui::Button>& selectbutton() const { return selectbutton_; }
  const std::shared_ptr<QVOrderPlacement>& placement() const { return placement_; }
  const std::shared_ptr<QVConfirmAlert>& confirmation() const { return confirmation_; }
  // Whether the product's ticks are observed, and whether the ping timer runs.
  bool observesTicks() const { return wd_ != nullptr; }
  bool pings() const;

  // Loads the record (also the reload button's action and the foreground's).
  void getDetialProduct();
  void judgeTheStockOpeningOrClosed();
  void judgeShowPositionView();
  void reloadAccountFinance();
  void receivePositions();
  void connectWilddog();
  void cancleWilddog();
  // One value event of the product's node: a dictionary whose `t` is strictly newer than the
  // newest shown becomes the tick of the header, the order panel and the landscape chart.
  void applyProductTick(const svc::RealtimeSnapshot& snapshot);
  void timingPostProductOnline();
  void postProductOnline();
  void gotoSettingRemind();
  void addStock();
  void deleteStock();
  void unwind();
  void enterToLandscapeChartViewController();
  void back();
  void applicationDidEnterBackground();
  void applicationWillEnterForeground();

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
  // Overridden from QVRemoteDetailPage:
  void showFromRetomeNoteWithProduct(std::shared_ptr<QVProduct> product) override;

 private:
  enum class Load { Product, Watchlist };

  void setupPriceView();
  void setupScrollView();
  void setupTradeView();
  void setupRunChartView();
  void setupDimView();
  void setupActivityView();
  void setupReloadButton();
  void setupPositionView();
  void setupNote();
  void setupNavi();
  void showLoadingNavi();
  void productLoadFailed();
  void productLoaded(const std::shared_ptr<QVProductModel>& model);
  void watchlistTapped();
  void changeWatchlist(bool add);
  void watchlistChanged(bool added, const QString& message);
  void loginStatusDidChange();
  void stopPing();
  // The loaded record's product (null before the first successful load).
  std::shared_ptr<QVProduct> loadedProduct() const;

  QVScreenKit kit_{this};
  std::shared_ptr<QVProduct> product_;
  std::shared_ptr<QVProductModel> detialModel_;
  std::shared_ptr<QVPushProduct> pushProduct_;
  std::optional<double> t_;
  std::shared_ptr<QVPositions> position_;
  bool canAlert_ = true;
  bool fromRemoteNote_ = false;
  bool inWatchlist_ = false;

  std::shared_ptr<svc::RealtimeReference> wd_;
  // Counts subscriptions, so that an event of an earlier one is never applied.
  unsigned long long subscription_ = 0;
  std::weak_ptr<rt::Timer> timer_;

  std::shared_ptr<ui::Button> selectbutton_;
  std::shared_ptr<ui::Button> remindbutton_;
  std::shared_ptr<ui::View> naviButtons_;
  std::shared_ptr<QVMarketPriceView> priceView_;
  std::shared_ptr<ui::ScrollView> scrollView_;
  std::shared_ptr<QVMarketTradeView> tradeView_;
  std::weak_ptr<QVChartPortraitViewController> chartPortraitViewController_;
  std::weak_ptr<QVChartLandscapeViewController> chartLandscapeViewController_;
  std::shared_ptr<ui::View> runChartView_;
  std::shared_ptr<ui::View> chartTapArea_;
  std::shared_ptr<QVMarketDetialDimView> dimView_;
  std::shared_ptr<QVMarketDetialActivityView> activityView_;
  std::shared_ptr<ui::Button> reloadButton_;
  std::shared_ptr<QVMarketPositionView> positionView_;
  std::shared_ptr<QVOrderPlacement> placement_;
  std::shared_ptr<QVConfirmAlert> confirmation_;
  std::shared_ptr<QVRestOrderViewController> stopOrders_;
};
