// The followee list as the user scrolls it: one frame is a step of scrolling, the table's layout
// with the rows that come into view filled, and the drawing of the screen at scale 2. The list
// is loaded through its own paging (twenty to a page) from a broker scripted to answer full
// pages until the list holds `count` followees, all with the same picture, so avatars come from the
// image loader's memory cache.
//
// BM_FolloweesFrame/20 and /2000 time the frame of each list; BM_FolloweesFrameRatio times both
// in the same loop and reports large_over_small, the cost of a frame of the 2,000-user list over
// that of the 20-user one (the target is at most 1.2).
#include <benchmark/benchmark.h>

#include <QUrl>
#include <boost/json.hpp>
#include <memory>
#include <string>

#include "app/community/QVFollowListViewController.h"
#include "app/session/QVLoginKeys.h"
#include "bench/screen_frame_bench.h"
#include "bench/settle_requests.h"
#include "platform/net/http_client.h"
#include "platform/runtime/user_defaults.h"
#include "platform/ui/views/renderer.h"
#include "platform/ui/views/window.h"
#include "tools/broker/answer.h"
#include "tools/broker/server.h"

namespace {

constexpr int kPage = 20;
const std::string kFollowees = "/api/v2/users/10001/followees";

// A full page of followees, each with figures of both signs and the one shared picture.
broker::Answer fullPage(const std::string& avatar) {
  boost::json::array users;
  for (int i = 0; i < kPage; ++i)
    users.push_back(boost::json::object{{"id", 20000 + i},
                                        {"name", "高手" + std::to_string(i)},
                                        {"avatar_url", avatar},
                                        {"max_profit", i % 2 ? 12.5 : -3.25},
                                        {"month_profit_rate", i % 3 ? 4.5 : -1.75}});
  return broker::Answer::json(200, boost::json::object{{"users", std::move(users)}});
}

// A followee list on screen, with every page of a broker that holds `count` followees loaded.
class FolloweesScreen {
 public:
  explicit FolloweesScreen(int count) {
    rt::UserDefaults::standard().setString(QVLoginKeys::kUserID, QStringLiteral("10001"));
    net::HttpClient::shared().setBaseUrl(QUrl(QString::fromStdString(server_.baseUrl())));
    server_.script("GET", kFollowees, fullPage(server_.baseUrl() + "/avatars/10002.png"));
    window_ = ui::Window::create(QRectF(0, 0, 375, 667));
    list_ = ui::ViewController::create<QVFollowListViewController>();
    window_->setRootViewController(list_);
    window_->makeKeyAndVisible();
    settleRequests();
    // The list refreshes itself once its table appears, and a page asked for meanwhile is
    // refused: a few pulls in a row that add nothing mean the broker has no more.
    for (int idle = 0; rows() < count && idle < 3;) {
      const int before = rows();
      list_->loadMoreData();
      settleRequests();
      idle = rows() == before ? idle + 1 : 0;
    }
    window_->layoutIfNeeded();
    // Every row once on screen: its picture is in the loader's memory from then on.
    const auto table = list_->tableView();
    for (double y = 0; table && y < table->maximumContentOffset().y(); y += 600) {
      table->setContentOffset(QPointF(0, y));
      window_->layoutIfNeeded();
      settleRequests();
    }
    scroll_.setRange(table ? table->maximumContentOffset().y() : 0);
  }
  ~FolloweesScreen() { window_->setRootViewController(nullptr); }

  int rows() const { return static_cast<int>(list_->followArr().size()); }

  // One frame: a step of scrolling, the layout that fills the rows coming into view, drawing.
  void frame() {
    list_->tableView()->setContentOffset(QPointF(0, scroll_.next()));
    window_->layoutIfNeeded();
    benchmark::DoNotOptimize(ui::Renderer::renderWindow(*window_, 2, false));
  }

 private:
  broker::Server server_;
  std::shared_ptr<ui::Window> window_;
  std::shared_ptr<QVFollowListViewController> list_;
  ScrollBounce scroll_{23};
};

void BM_FolloweesFrame(benchmark::State& state) {
  offscreenApplication("bench_community_followees");
  FolloweesScreen screen(static_cast<int>(state.range(0)));
  for (auto _ : state)
    screen.frame();
  state.counters["rows"] = static_cast<double>(screen.rows());
}
BENCHMARK(BM_FolloweesFrame)->Arg(20)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_FolloweesFrameRatio(benchmark::State& state) {
  offscreenApplication("bench_community_followees");
  FolloweesScreen small(20);
  FolloweesScreen large(2000);
  timeFrameRatio(state, small, large);
  state.counters["large_rows"] = static_cast<double>(large.rows());
}
BENCHMARK(BM_FolloweesFrameRatio)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
