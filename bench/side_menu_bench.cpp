// One frame of a drag of the side menu over the full tab interface: the drag's step (the main
// view follows the finger, the mine page grows, the main view turns in perspective) and the
// picture of the screen at scale 2. Counters: turned_ms, the frame as the app draws it, and
// flat_ms, the same frame with the main view left unturned, and their ratio, in processor time.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/base/AppDelegate.h"
#include "app/base/LeftSlideViewController.h"
#include "app/base/MainNavigationController.h"
#include "app/discovery/QVFindViewController.h"
#include "app/market/QVMarketViewController.h"
#include "app/profile/QVNewProfileViewController.h"
#include "app/profile/QVProfileInterfaceFiles.h"
#include "app/trading/QVTransactionViewController.h"
#include "bench/screen_frame_bench.h"
#include "platform/graphics/font.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/application.h"
#include "platform/ui/views/renderer.h"
#include "platform/ui/views/window.h"

namespace {

std::shared_ptr<ui::Label> label(const QString& text, const gfx::Font& font, const QColor& color,
                                 const QRectF& frame) {
  auto view = ui::View::create<ui::Label>(frame);
  view->setFont(font);
  view->setTextColor(color);
  view->setText(text);
  return view;
}

// A tab page's content below its bar: twelve quote rows of labels and a price tag.
template <class Page>
std::shared_ptr<Page> pageWithQuotes() {
  auto page = ui::ViewController::create<Page>();
  const auto view = page->view();
  for (int i = 0; i < 12; ++i) {
    auto row = ui::View::create<ui::View>(QRectF(0, 64 + i * 50, 375, 50));
    row->setBackgroundColor(Qt::white);
    row->addSubview(label(QStringLiteral("欧元美元 %1").arg(i), gfx::Font::system(16),
                          QColor("#333333"), QRectF(12, 6, 180, 22)));
    row->addSubview(label(QStringLiteral("EUR/USD"), gfx::Font::system(12), QColor("#999999"),
                          QRectF(12, 28, 180, 16)));
    auto tag = label(QStringLiteral("1.08%1").arg(70 + i), gfx::Font::medium(16), Qt::white,
                     QRectF(275, 10, 88, 30));
    tag->setTextAlignment(gfx::TextAlignment::Center);
    tag->setBackgroundColor(i % 3 == 0 ? QColor("#188808") : QColor("#ec3627"));
    row->addSubview(tag);
    view->addSubview(row);
  }
  return page;
}

struct TabInterface {
  std::shared_ptr<AppDelegate> app = std::make_shared<AppDelegate>();
  std::shared_ptr<ui::Window> window = ui::Window::create(QRectF(0, 0, 375, 667));
  std::shared_ptr<ui::TabBarController> tabs = ui::ViewController::create<ui::TabBarController>();
  std::shared_ptr<LeftSlideViewController> menu;

  TabInterface() {
    AppDelegate::install(app);
    app->setWindow(window);
    tabs->setViewControllers({
        ui::ViewController::create<MainNavigationController>(
            pageWithQuotes<QVFindViewController>()),
        ui::ViewController::create<MainNavigationController>(
            pageWithQuotes<QVMarketViewController>()),
        ui::ViewController::create<MainNavigationController>(
            pageWithQuotes<QVTransactionViewController>()),
    });
    // The mine page as the program shows it: header, rows and footer.
    QVProfileInterfaceFiles::registerAll();
    menu = ui::ViewController::create<LeftSlideViewController>(
        ui::ViewController::create<QVNewProfileViewController>(), tabs);
    app->setMainTabBarVC(tabs);
    app->setLeftSlideVC(menu);
    window->setRootViewController(menu);
    window->makeKeyAndVisible();
    window->layoutIfNeeded();
  }
};

// A finger holds the main view a third of the way open; each frame it moves one point back or
// forth, the menu follows it, and the screen is drawn.
void BM_SideMenuDragFrame(benchmark::State& state) {
  offscreenApplication("bench_side_menu");
  TabInterface ui;
  auto& app = ui::Application::shared();
  app.sendTouches({{1, ui::TouchPhase::Began, QPointF(40, 300)}});
  for (int x = 60; x <= 180; x += 20)
    app.sendTouches({{1, ui::TouchPhase::Moved, QPointF(x, 300)}});

  ui::View& main = *ui.tabs->view();
  double turnedTotal = 0;
  double flatTotal = 0;
  int step = 0;
  for (auto _ : state) {
    const QPointF finger(180 + (step++ % 2), 300);
    double start = processMilliseconds();
    app.sendTouches({{1, ui::TouchPhase::Moved, finger}});
    benchmark::DoNotOptimize(ui::Renderer::renderWindow(*ui.window, 2));
    const double turnedMs = processMilliseconds() - start;

    // The same step, with the turn taken off before the picture.
    start = processMilliseconds();
    app.sendTouches({{1, ui::TouchPhase::Moved, finger + QPointF(0, 0.5)}});
    main.setTransform3D(ui::Transform3D::identity());
    benchmark::DoNotOptimize(ui::Renderer::renderWindow(*ui.window, 2));
    const double flatMs = processMilliseconds() - start;

    turnedTotal += turnedMs;
    flatTotal += flatMs;
    state.SetIterationTime(turnedMs / 1000.0);
  }
  app.sendTouches({{1, ui::TouchPhase::Cancelled, QPointF(180, 300)}});
  state.counters["turned_ms"] = benchmark::Counter(turnedTotal, benchmark::Counter::kAvgIterations);
  state.counters["flat_ms"] = benchmark::Counter(flatTotal, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = flatTotal > 0 ? turnedTotal / flatTotal : 0.0;
  state.SetLabel("375x667 at scale 2; the ratio must stay at or below 1.5");
}
BENCHMARK(BM_SideMenuDragFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
