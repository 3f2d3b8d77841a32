// The competition list with many competitions. The whole list comes in one answer, so the
// cost that grows with it is the answer's: from the request to the first drawn frame (the body
// mapped, grouped by state, the table reloaded, laid out and drawn at scale 2). A scrolling
// frame after that (a step of scrolling, the layout and the drawing) must not grow with it.
//
// BM_CompetitionListRatio loads and scrolls a list of 100 and one of 10,000 competitions from a
// local broker in the same loop and reports answer_large_over_small (the target is at most 110)
// and frame_large_over_small (at most 1.2).
#include <benchmark/benchmark.h>

#include <QUrl>
#include <chrono>
#include <memory>
#include <string>

#include "app/rewards/QVMatchGroups.h"
#include "app/rewards/QVMatchViewController.h"
#include "bench/qt_gui_benchmark_main.h"
#include "bench/screen_frame_bench.h"
#include "platform/net/http_client.h"
#include "platform/runtime/event_loop.h"
#include "platform/ui/views/renderer.h"
#include "platform/ui/views/window.h"
#include "tools/broker/server.h"
#include "tools/broker/store.h"

namespace {

using Clock = std::chrono::steady_clock;

// The list on screen over a broker that holds `count` competitions.
class ListScreen {
 public:
  explicit ListScreen(int count) : count_(count) {
    server_.withStore([count](broker::Store& store) {
      auto& competitions = store.records.competitions;
      competitions.clear();
      for (int i = 0; i < count; ++i) {
        broker::DemoCompetition competition;
        competition.id = 1000 + i;
        competition.title = "实盘大赛第" + std::to_string(i) + "期";
        competition.begin_dt = "2026-11-0" + std::to_string(1 + i % 9);
        competition.end_dt = "2026-12-1" + std::to_string(i % 10);
        competition.state = i % 3 - 1;
        competition.summary = "<p>赛制说明</p>";
        competition.hasRanking = false;
        competitions.push_back(competition);
      }
    });
    window_ = ui::Window::create(QRectF(0, 0, 375, 667));
    window_->makeKeyAndVisible();
  }
  ~ListScreen() { window_->setRootViewController(nullptr); }

  // A new list page: from its request to its first drawn frame.
  Clock::duration load() {
    net::HttpClient::shared().setBaseUrl(QUrl(QString::fromStdString(server_.baseUrl())));
    page_ = ui::ViewController::create<QVMatchViewController>();
    const auto start = Clock::now();
    window_->setRootViewController(page_);
    rt::runUntil([this] { return rows() >= static_cast<std::size_t>(count_); }, 60);
    window_->layoutIfNeeded();
    benchmark::DoNotOptimize(ui::Renderer::renderWindow(*window_, 2, false));
    const auto took = Clock::now() - start;
    scroll_.setRange(page_->tableView()->maximumContentOffset().y());
    return took;
  }

  // One frame: a step of scrolling, the layout and the drawing.
  void frame() {
    page_->tableView()->setContentOffset(QPointF(0, scroll_.next()));
    window_->layoutIfNeeded();
    benchmark::DoNotOptimize(ui::Renderer::renderWindow(*window_, 2, false));
  }

  std::size_t rows() const {
    std::size_t total = 0;
    if (page_ && page_->groups()) {
      for (const auto& group : page_->groups()->groups)
        total += group->items.size();
    }
    return total;
  }

 private:
  int count_;
  broker::Server server_;
  std::shared_ptr<ui::Window> window_;
  std::shared_ptr<QVMatchViewController> page_;
  ScrollBounce scroll_{9};
};

double seconds(Clock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

void BM_CompetitionListRatio(benchmark::State& state) {
  ListScreen small(100);
  ListScreen large(10000);
  Clock::duration smallAnswer{}, largeAnswer{}, smallFrame{}, largeFrame{};
  constexpr int kFrames = 20;
  for (auto _ : state) {
    smallAnswer += small.load();
    largeAnswer += large.load();
    for (int i = 0; i < kFrames; ++i) {
      const auto start = Clock::now();
      small.frame();
      const auto middle = Clock::now();
      large.frame();
      largeFrame += Clock::now() - middle;
      smallFrame += middle - start;
    }
  }
  state.counters["answer_large_over_small"] = seconds(largeAnswer) / seconds(smallAnswer);
  state.counters["frame_large_over_small"] = seconds(largeFrame) / seconds(smallFrame);
  state.counters["large_rows"] = static_cast<double>(large.rows());
}
BENCHMARK(BM_CompetitionListRatio)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  return runBenchmarksWithGuiEventLoop(argc, argv);
}
