// The product screen's live side: the product's ticks from the realtime database, the
// presence ping, and what the app's background and foreground do to both.
#include "app/api/QVProduct.h"
#include "app/api/QVProductTool.h"
#include "app/core/HWWeakTimer.h"
#include "app/detail/QVMarketDetialViewController.h"
#include "app/detail/QVMarketPriceView.h"
#include "app/detail/chart/QVChartLandscapeViewController.h"
#include "platform/json/mapper.h"
#include "platform/runtime/settings.h"
#include "platform/runtime/timer.h"
#include "platform/services/realtime_reference.h"
#include "platform/services/realtime_snapshot.h"

namespace {

// The product's key in the realtime database: "/" becomes "-", then all is lower-cased.
QString tickKey(QString symbol) {
  return symbol.replace(u'/', u'-').toLower();
}

}  // namespace

void QVMarketDetialViewController::connectWilddog() {
  const auto record = loadedProduct();
  if (!record || !record->symbol) return;
  // One observer at a time: a new subscription ends the one before, and an event of an earlier
  // subscription is never applied.
  cancleWilddog();
  wd_ = svc::RealtimeReference::withUrl(rt::settings().realtimeUrl + QStringLiteral("/products/") +
                                        tickKey(*record->symbol));
  const unsigned long long subscription = ++subscription_;
  const std::weak_ptr<ui::ViewController> weak = weak_from_this();
  wd_->observeValue([weak, subscription](const svc::RealtimeSnapshot& snapshot) {
    const auto screen = std::static_pointer_cast<QVMarketDetialViewController>(weak.lock());
    if (screen && screen->wd_ && screen->subscription_ == subscription)
      screen->applyProductTick(snapshot);
  });
}

void QVMarketDetialViewController::cancleWilddog() {
  if (!wd_) return;
  wd_->removeAllObservers();
  wd_.reset();
  ++subscription_;
}

void QVMarketDetialViewController::applyProductTick(const svc::RealtimeSnapshot& snapshot) {
  // A node without data, or one that is not a dictionary, maps to nothing.
  const auto tick = jsonmap::mapObject<QVPushProduct>(snapshot.valueInExportFormat().get());
  if (!tick || !tick->t || !t_ || !(*t_ < *tick->t)) return;
  pushProduct_ = tick;
  priceView_->setPushProduct(pushProduct_);
  tradeView_->setPushProduct(pushProduct_);
  if (const auto landscape = chartLandscapeViewController())
    if (landscape->presentingViewController()) landscape->setPushProduct(pushProduct_);
  t_ = tick->t;
}

bool QVMarketDetialViewController::pings() const {
  const auto timer = timer_.lock();
  return timer && timer->isValid();
}

void QVMarketDetialViewController::timingPostProductOnline() {
  stopPing();
  const std::weak_ptr<ui::ViewController> weak = weak_from_this();
  const auto timer = HWWeakTimer::scheduledTimerWithTimeInterval(
      kPingInterval,
      [weak](const std::any&) {
        if (const auto screen = std::static_pointer_cast<QVMarketDetialViewController>(weak.lock()))
          screen->postProductOnline();
      },
      QStringLiteral("Fire"), true);
  timer_ = timer;
  timer->fire();
}

void QVMarketDetialViewController::stopPing() {
  if (const auto timer = timer_.lock()) timer->invalidate();
  timer_.reset();
}

void QVMarketDetialViewController::postProductOnline() {
  const auto record = loadedProduct();
  if (!record || !record->id) return;
  kit_.request().send(QVProductTool::productsOnline, *record->id, nullptr, nullptr, nullptr);
}

void QVMarketDetialViewController::applicationDidEnterBackground() {
  cancleWilddog();
  stopPing();
  if (fromRemoteNote_) back();
}

void QVMarketDetialViewController::applicationWillEnterForeground() {
  getDetialProduct();
}
