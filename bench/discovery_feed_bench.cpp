// The discovery tab's feed of traders' orders as the user scrolls it: one frame is a step of
// scrolling, the collection's layout (cells coming on screen are filled and their time texts
// worked out off the main thread and applied) and the drawing of the screen at scale 2. The
// feed is loaded through its own paging from a local broker holding `count` orders.
//
// BM_FeedFrame/20 and /2000 time the frame of each feed; BM_FeedFrameRatio times both in the
// same loop and reports large_over_small, the cost of a frame of the 2,000-order feed over that
// of the 20-order one (the target is at most 1.2).
#include <benchmark/benchmark.h>

#include <QUrl>
#include <memory>

#include "app/api/QVOrder.h"
#include "app/base/AppDelegate.h"
#include "app/base/MainNavigationController.h"
#include "app/discovery/QVFindCollectionView.h"
#include "app/discovery/QVFindViewController.h"
#include "bench/screen_frame_bench.h"
#include "bench/settle_requests.h"
#include "platform/net/http_client.h"
#include "platform/runtime/dispatch.h"
#include "platform/runtime/event_loop.h"
#include "platform/ui/views/renderer.h"
#include "platform/ui/views/window.h"
#include "tools/broker/records_json.h"
#include "tools/broker/server.h"
#include "tools/broker/store.h"

namespace {

// The discovery tab on screen, with every page of a feed of `count` orders loaded.
class FeedScreen {
 public:
  explicit FeedScreen(int count) {
    server_.withStore([count](broker::Store& store) {
      const double now = store.now();
      store.records.orders.clear();
      for (int i = 0; i < count; ++i) {
        broker::DemoOrder order;
        order.id = 800000 + i;
        order.user_id =
            store.records.traders[static_cast<std::size_t>(i) % store.records.traders.size()].id;
        order.product_id = 101 + i % 7;
        order.side = 1 + i % 2;
        order.qty = 1000;
        order.filled = 1000;
        order.avg_px = 1.08512 + i * 0.00001;
        order.status = 2;
        order.cost_ratio = 10 + i % 40;
        order.last_updated = now - 37.0 * i;
        store.records.orders.push_back(order);
      }
    });
    net::HttpClient::shared().setBaseUrl(QUrl(QString::fromStdString(server_.baseUrl())));
    AppDelegate::install(app_);
    window_ = ui::Window::create(QRectF(0, 0, 375, 667));
    app_->setWindow(window_);
    page_ = ui::ViewController::create<QVFindViewController>();
    window_->setRootViewController(ui::ViewController::create<MainNavigationController>(page_));
    window_->makeKeyAndVisible();
    settleRequests();
    while (page_->result() && page_->result()->orders.size() < static_cast<std::size_t>(count)) {
      const std::size_t before = page_->result()->orders.size();
      page_->loadMore();
      settleRequests();
      if (page_->result()->orders.size() == before) break;
    }
    window_->layoutIfNeeded();
    settleRequests();
    scroll_.setRange(page_->collectionView()->maximumContentOffset().y());
  }
  ~FeedScreen() { window_->setRootViewController(nullptr); }

  std::size_t orders() const { return page_->result() ? page_->result()->orders.size() : 0; }

  // One frame: the feed scrolls a step, lays out, applies the cells' times and is drawn.
  void frame() {
    page_->collectionView()->setContentOffset(QPointF(0, scroll_.next()));
    window_->layoutIfNeeded();
    rt::runUntil([] { return rt::dispatch::pendingTasks() == 0; }, 5);
    benchmark::DoNotOptimize(ui::Renderer::renderWindow(*window_, 2, false));
  }

 private:
  broker::Server server_;
  std::shared_ptr<AppDelegate> app_ = std::make_shared<AppDelegate>();
  std::shared_ptr<ui::Window> window_;
  std::shared_ptr<QVFindViewController> page_;
  ScrollBounce scroll_{23};
};

void BM_FeedFrame(benchmark::State& state) {
  offscreenApplication("bench_discovery_feed");
  FeedScreen screen(static_cast<int>(state.range(0)));
  for (auto _ : state)
    screen.frame();
  state.counters["orders"] = static_cast<double>(screen.orders());
}
BENCHMARK(BM_FeedFrame)->Arg(20)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_FeedFrameRatio(benchmark::State& state) {
  offscreenApplication("bench_discovery_feed");
  FeedScreen small(20);
  FeedScreen large(2000);
  timeFrameRatio(state, small, large);
  state.counters["large_orders"] = static_cast<double>(large.orders());
}
BENCHMARK(BM_FeedFrameRatio)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
