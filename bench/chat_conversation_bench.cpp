// The chat screen holding a long conversation as the user scrolls it: one frame is a step of
// scrolling, the table's layout (the bubbles that come into view filled) and the drawing of
// the screen at scale 2. The conversation is one scripted answer of the broker, each message
// one word to six lines, the user's and the partner's in turn.
//
// BM_ChatFrame/20 and /5000 time the frame of each conversation; BM_ChatFrameRatio times both
// in the same loop and reports large_over_small, the cost of a frame of the 5,000 messages over
// that of the 20 (the target is at most 1.2). Beside them, answer_to_frame_ms is the time from
// the conversation's answer to its first drawn frame (the rows measured once each, the reload,
// the scroll to the newest, the layout and the drawing).
#include <benchmark/benchmark.h>

#include <QUrl>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <chrono>
#include <memory>
#include <string>

#include "app/api/QVUser.h"
#include "app/api/QVUserModel.h"
#include "app/messages/QVChatViewController.h"
#include "app/session/QVLogin.h"
#include "bench/screen_frame_bench.h"
#include "platform/net/http_client.h"
#include "platform/runtime/event_loop.h"
#include "platform/ui/views/renderer.h"
#include "platform/ui/views/window.h"
#include "tools/broker/answer.h"
#include "tools/broker/server.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr long long kUser = 10001;
constexpr long long kPartner = 10002;

// The demo user signed in once, so the chat tells his messages from the partner's.
void signInOnce() {
  static const bool signedIn = [] {
    auto result = std::make_shared<QVUserModel>();
    result->user = std::make_shared<QVUser>();
    result->user->id = kUser;
    result->user->authentication_token = QStringLiteral("bench-token");
    return QVLogin::loginInWithLoginUser(result);
  }();
  (void)signedIn;
}

// `count` messages, newest first as the server sends them: one word to six lines.
broker::Answer conversation(int count) {
  static const char* const kLines[] = {"好",
                                       "今天非农数据出来之后，美元指数走强，黄金短线承压。",
                                       "2020附近轻仓试多，止损2008。",
                                       "如果跌破2000整数关口，就先离场观望。",
                                       "收到",
                                       "区间突破就顺势，反手不要犹豫。"};
  boost::json::array messages;
  for (int i = count - 1; i >= 0; --i) {
    std::string content;
    for (int line = 0; line <= i % 6; ++line)
      content += (line ? "\n" : "") + std::string(kLines[(i + line) % 6]);
    const long long sender = i % 2 ? kUser : kPartner;
    messages.push_back(boost::json::object{
        {"id", i + 1}, {"content", content}, {"sender", {{"id", sender}, {"name", "交易员"}}}});
  }
  return broker::Answer::json(200, boost::json::object{{"messages", std::move(messages)}});
}

// The chat on a phone-sized window, loaded with a conversation of `count` messages.
class ChatScreen {
 public:
  explicit ChatScreen(int count) {
    offscreenApplication("bench_chat_conversation");
    signInOnce();
    server_.script("GET", "/api/v2/messages/conversation", conversation(count));
    net::HttpClient::shared().setBaseUrl(QUrl(QString::fromStdString(server_.baseUrl())));
    window_ = ui::Window::create(QRectF(0, 0, 375, 667));
    chat_ = ui::ViewController::create<QVChatViewController>();
    auto partner = std::make_shared<QVUser>();
    partner->id = kPartner;
    partner->name = QStringLiteral("金牛先生");
    chat_->setUser(partner);
    window_->setRootViewController(chat_);
    window_->makeKeyAndVisible();
    // The answer is in once no request is in flight; its records are built and shown after.
    rt::runUntil([] { return net::HttpClient::shared().requestsInFlight() == 0; }, 60);
    const auto answered = Clock::now();
    rt::runUntil([this, count] { return chat_->messageArr().size() == std::size_t(count); }, 60);
    window_->layoutIfNeeded();
    benchmark::DoNotOptimize(ui::Renderer::renderWindow(*window_, 2, false));
    answerToFrameMs_ = std::chrono::duration<double, std::milli>(Clock::now() - answered).count();
    rt::runUntilIdle();
    const double limit = chat_->tableView()->maximumContentOffset().y();
    scroll_.setRange(limit, limit);
  }
  ~ChatScreen() { window_->setRootViewController(nullptr); }

  std::size_t rows() const { return chat_->messageArr().size(); }
  double answerToFrameMs() const { return answerToFrameMs_; }

  // One frame: a step of scrolling (up from the newest, back at either end), the layout and
  // the drawing.
  void frame() {
    chat_->tableView()->setContentOffset(QPointF(0, scroll_.next()));
    window_->layoutIfNeeded();
    benchmark::DoNotOptimize(ui::Renderer::renderWindow(*window_, 2, false));
  }

 private:
  broker::Server server_;
  std::shared_ptr<ui::Window> window_;
  std::shared_ptr<QVChatViewController> chat_;
  double answerToFrameMs_ = 0;
  ScrollBounce scroll_{-7};  // up from the newest first
};

void BM_ChatFrame(benchmark::State& state) {
  ChatScreen screen(static_cast<int>(state.range(0)));
  for (auto _ : state)
    screen.frame();
  state.counters["rows"] = static_cast<double>(screen.rows());
  state.counters["answer_to_frame_ms"] = screen.answerToFrameMs();
}
BENCHMARK(BM_ChatFrame)->Arg(20)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_ChatFrameRatio(benchmark::State& state) {
  ChatScreen small(20);
  ChatScreen large(5000);
  timeFrameRatio(state, small, large);
  state.counters["large_rows"] = static_cast<double>(large.rows());
  state.counters["answer_to_frame_ms_small"] = small.answerToFrameMs();
  state.counters["answer_to_frame_ms_large"] = large.answerToFrameMs();
}
BENCHMARK(BM_ChatFrameRatio)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
