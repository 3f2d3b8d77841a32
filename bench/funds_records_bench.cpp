// The deposit records page and the trading tab's fund-transaction page with every record
// loaded through their paging from a local broker, scrolled one step per frame: one frame's
// main-thread CPU time (the scroll, the layout, the rows made or reused, the drawing at
// scale 2).
//
// BM_DepositRecordsFrame/20 and /2000 and BM_TransactionsFrame/20 and /2000 time the frames of
// each size; BM_DepositRecordsRatio and BM_TransactionsRatio load both sizes and alternate their
// frames in one run, reporting main_ms_small, main_ms_large and large_over_small (the target is
// at most 1.2: a long list costs a frame what a short one does).
#include <benchmark/benchmark.h>

#include <QUrl>
#include <algorithm>
#include <functional>
#include <memory>

#include "app/core/QVAccessToken.h"
#include "app/core/widgets/CoreWidgetInterfaceFiles.h"
#include "app/funds/QVDepositRecordViewController.h"
#include "app/funds/QVFundsInterfaceFiles.h"
#include "app/funds/QVPayRecordViewController.h"
#include "app/funds/QVRecordType.h"
#include "bench/screen_frame_bench.h"
#include "bench/settle_requests.h"
#include "platform/net/http_client.h"
#include "platform/runtime/settings.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/views/renderer.h"
#include "platform/ui/views/window.h"
#include "tools/broker/server.h"
#include "tools/broker/store.h"

namespace {

// The demo user's funds replaced by `count` deposits and as many transactions, a day apart.
void fillFunds(broker::Store& store, int count) {
  broker::FundsBook& funds = store.funds;
  funds.deposits.clear();
  funds.transactions.clear();
  const double now = store.now();
  for (int i = 0; i < count; ++i) {
    broker::DemoDeposit deposit;
    deposit.id = funds.nextId++;
    deposit.user_id = store.user.id;
    deposit.payment_type = i % 4;
    deposit.status = 1 + i % 5;
    deposit.rmb_amount = 650 + i;
    deposit.amount = deposit.rmb_amount / 6.5;
    deposit.usd_rate = 6.5;
    deposit.account_number = "2048" + std::to_string(1000 + i % 9000);
    deposit.created_at = now - (count - i) * 86400.0;
    funds.deposits.push_back(deposit);
    funds.transactions.push_back({funds.nextId++, store.user.id, i % 2 ? "入金" : "出金", "成功",
                                  i % 2 ? 100.0 + i : -50.0 - i, deposit.created_at, deposit.id,
                                  0});
  }
}

// One list screen on a phone-sized window, every record loaded page by page.
class ListRig {
 public:
  // `loadMore` asks for the next page; `rows` counts the records shown.
  ListRig(int records, std::shared_ptr<ui::ViewController> screen,
          std::function<std::shared_ptr<ui::TableView>()> table, std::function<void()> loadMore,
          std::function<int()> rows)
      : screen_(std::move(screen)), table_(std::move(table)) {
    offscreenApplication("bench_funds_records");
    CoreWidgetInterfaceFiles::registerAll();
    QVFundsInterfaceFiles::registerAll();
    const QString base = QString::fromStdString(server_.baseUrl());
    rt::AppSettings settings = rt::settings();
    settings.apiBaseUrl = base;
    rt::setSettingsForTesting(settings);
    net::HttpClient::shared().setBaseUrl(QUrl(base));
    server_.withStore([&](broker::Store& store) {
      QVAccessToken::set(QString::fromStdString(store.token));
      fillFunds(store, records);
    });
    window_ = ui::Window::create(QRectF(0, 0, 375, 667));
    window_->setRootViewController(screen_);
    window_->makeKeyAndVisible();
    settleRequests();
    for (int last = -1; rows() < records && rows() != last;) {
      last = rows();
      loadMore();
      settleRequests();
    }
    loaded_ = rows();
  }
  ~ListRig() { window_->setRootViewController(nullptr); }

  int loaded() const { return loaded_; }

  // One frame: the list moves a step (back to the top at the end), is laid out and drawn.
  double frame() {
    const auto table = table_();
    const double start = threadCpuSeconds();
    const double bottom = std::max(0.0, table->contentSize().height() - table->bounds().height());
    double y = table->contentOffset().y() + kStep;
    if (y > bottom) y = 0;
    table->setContentOffset(QPointF(0, y));
    window_->layoutIfNeeded();
    benchmark::DoNotOptimize(ui::Renderer::renderWindow(*window_, 2, false));
    return threadCpuSeconds() - start;
  }

 private:
  static constexpr double kStep = 12;

  broker::Server server_;
  std::shared_ptr<ui::ViewController> screen_;
  std::function<std::shared_ptr<ui::TableView>()> table_;
  std::shared_ptr<ui::Window> window_;
  int loaded_ = 0;
};

std::unique_ptr<ListRig> depositRecords(int records) {
  offscreenApplication("bench_funds_records");
  auto page = ui::ViewController::create<QVDepositRecordViewController>();
  page->setRecordType(QVRecordType::Deposits);
  page->setType(0);
  std::weak_ptr<QVDepositRecordViewController> weak = page;
  return std::make_unique<ListRig>(
      records, page, [weak] { return weak.lock()->tableView(); },
      [weak] { weak.lock()->loadMoreRecord(); }, [weak] { return weak.lock()->recordCount(); });
}

std::unique_ptr<ListRig> transactions(int records) {
  offscreenApplication("bench_funds_records");
  auto page = ui::ViewController::create<QVPayRecordViewController>();
  std::weak_ptr<QVPayRecordViewController> weak = page;
  return std::make_unique<ListRig>(
      records, page, [weak] { return weak.lock()->tableView(); },
      [weak] { weak.lock()->loadMore(); },
      [weak] { return static_cast<int>(weak.lock()->rows().size()); });
}

void frames(benchmark::State& state, const std::function<std::unique_ptr<ListRig>(int)>& make) {
  const auto rig = make(static_cast<int>(state.range(0)));
  double cpu = 0;
  long long count = 0;
  for (auto _ : state) {
    cpu += rig->frame();
    ++count;
  }
  if (count > 0) state.counters["main_ms/frame"] = cpu / double(count) * 1e3;
  state.counters["records"] = rig->loaded();
}

void ratio(benchmark::State& state, const std::function<std::unique_ptr<ListRig>(int)>& make) {
  const auto small = make(20);
  const auto large = make(2000);
  if (large->loaded() < 2000) {
    state.SkipWithError("the long list did not load every page");
    return;
  }
  double smallCpu = 0;
  double largeCpu = 0;
  long long rounds = 0;
  for (auto _ : state) {
    smallCpu += small->frame();
    largeCpu += large->frame();
    ++rounds;
  }
  if (rounds == 0 || smallCpu <= 0) return;
  state.counters["main_ms_small"] = smallCpu / double(rounds) * 1e3;
  state.counters["main_ms_large"] = largeCpu / double(rounds) * 1e3;
  state.counters["large_over_small"] = largeCpu / smallCpu;
}

void BM_DepositRecordsFrame(benchmark::State& state) {
  frames(state, depositRecords);
}
BENCHMARK(BM_DepositRecordsFrame)->Arg(20)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_TransactionsFrame(benchmark::State& state) {
  frames(state, transactions);
}
BENCHMARK(BM_TransactionsFrame)->Arg(20)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_DepositRecordsRatio(benchmark::State& state) {
  ratio(state, depositRecords);
}
BENCHMARK(BM_DepositRecordsRatio)->Unit(benchmark::kMillisecond);

void BM_TransactionsRatio(benchmark::State& state) {
  ratio(state, transactions);
}
BENCHMARK(BM_TransactionsRatio)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
