// The forex quote list as the user scrolls it: one frame is a step of scrolling, a reload after
// every price changed, the table's layout and the drawing of the screen at scale 2. The list
// is loaded through its own paging from a local broker holding `count` forex pairs.
//
// BM_ForexFrame/20 and /2000 time the frame of each list; BM_ForexFrameRatio times both in the
// same loop and reports large_over_small, the cost of a frame of the 2,000-product list over
// that of the 20-product one (the target is at most 1.2).
#include <benchmark/benchmark.h>

#include <QUrl>
#include <memory>
#include <string>

#include "app/api/QVProducts.h"
#include "app/market/QVMarketListPages.h"
#include "bench/screen_frame_bench.h"
#include "bench/settle_requests.h"
#include "platform/net/http_client.h"
#include "platform/ui/views/renderer.h"
#include "platform/ui/views/window.h"
#include "tools/broker/server.h"
#include "tools/broker/store.h"

namespace {

// A forex list on screen, with every page of a broker that holds `count` pairs loaded.
class ForexScreen {
 public:
  explicit ForexScreen(int count) {
    server_.withStore([count](broker::Store& store) {
      std::erase_if(store.products,
                    [](const broker::DemoProduct& p) { return p.sub_category == 4; });
      for (int i = 0; i < count; ++i) {
        broker::DemoProduct pair;
        pair.id = 100000 + i;
        pair.name = "货币对" + std::to_string(i);
        pair.symbol = "P" + std::to_string(i) + "/USD";
        pair.sub_category = 4;
        pair.status = i % 5 != 0;
        pair.precision = 5;
        pair.prev_close = 1 + i * 0.001;
        pair.spread = 0.0002;
        store.products.push_back(pair);
      }
    });
    net::HttpClient::shared().setBaseUrl(QUrl(QString::fromStdString(server_.baseUrl())));
    window_ = ui::Window::create(QRectF(0, 0, 375, 667));
    page_ = ui::ViewController::create<QVMarketForeignViewController>();
    window_->setRootViewController(page_);
    window_->makeKeyAndVisible();
    settleRequests();
    while (page_->model() && page_->model()->s_products.size() < static_cast<std::size_t>(count)) {
      const std::size_t before = page_->model()->s_products.size();
      page_->loadMore();
      settleRequests();
      if (page_->model()->s_products.size() == before) break;
    }
    window_->layoutIfNeeded();
    scroll_.setRange(page_->tableView()->maximumContentOffset().y());
  }
  ~ForexScreen() { window_->setRootViewController(nullptr); }

  std::size_t rows() const { return page_->model() ? page_->model()->s_products.size() : 0; }

  // One frame: every price changes, the list reloads, scrolls a step, lays out and is drawn.
  void frame() {
    for (const auto& product : page_->model()->s_products)
      product->current_price = product->current_price.value_or(1) + 0.00001;
    const auto table = page_->tableView();
    table->reloadData();
    table->setContentOffset(QPointF(0, scroll_.next()));
    window_->layoutIfNeeded();
    benchmark::DoNotOptimize(ui::Renderer::renderWindow(*window_, 2, false));
  }

 private:
  broker::Server server_;
  std::shared_ptr<ui::Window> window_;
  std::shared_ptr<QVMarketForeignViewController> page_;
  ScrollBounce scroll_{7};
};

void BM_ForexFrame(benchmark::State& state) {
  offscreenApplication("bench_market_forex");
  ForexScreen screen(static_cast<int>(state.range(0)));
  for (auto _ : state)
    screen.frame();
  state.counters["rows"] = static_cast<double>(screen.rows());
}
BENCHMARK(BM_ForexFrame)->Arg(20)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_ForexFrameRatio(benchmark::State& state) {
  offscreenApplication("bench_market_forex");
  ForexScreen small(20);
  ForexScreen large(2000);
  timeFrameRatio(state, small, large);
  state.counters["large_rows"] = static_cast<double>(large.rows());
}
BENCHMARK(BM_ForexFrameRatio)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
