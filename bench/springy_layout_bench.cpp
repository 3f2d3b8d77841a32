// One frame of a drag over springy cards: the spring engine steps, the content moves by the
// finger's step (every spring shifted), the collection view lays out and the list is drawn at
// scale 2. The 10,000-card run reports ratio_to_20, its frame time over the 20-card run's in
// the same program run: springs exist only around the visible area, so it should stay near 1
// (at most 1.2).

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <chrono>
#include <memory>

#include "app/core/widgets/QVSpringyFlowLayout.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/display_link.h"
#include "platform/ui/containers/collection_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/renderer.h"
#include "platform/ui/views/window.h"

namespace {

QGuiApplication& application() {
  static int argc = 1;
  static char name[] = "bench_springy_layout";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(argc, argv);
  return app;
}

class Cards : public ui::CollectionViewDataSource {
 public:
  explicit Cards(int count) : count_(count) {}
  int numberOfItemsInSection(ui::CollectionView&, int) override { return count_; }
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(
      ui::CollectionView& view, const ui::IndexPath& path) override {
    auto cell = view.dequeueReusableCellWithReuseIdentifier(QStringLiteral("card"), path);
    cell->setBackgroundColor(QColor::fromHsv((path.row * 47) % 360, 70, 235));
    return cell;
  }

 private:
  int count_;
};

// A list on a window of its own, dragged 7 points a frame: a short list goes back and forth
// over its range, a long one travels down its content.
class DraggedList {
 public:
  explicit DraggedList(int count) : cards_(std::make_shared<Cards>(count)) {
    window_ = ui::Window::create(QRectF(0, 0, 375, 667));
    view_ = ui::View::create<ui::CollectionView>(QRectF(0, 0, 375, 667),
                                                 std::make_shared<QVSpringyFlowLayout>());
    view_->registerCellClass<ui::CollectionViewCell>(QStringLiteral("card"));
    view_->setDataSource(cards_);
    window_->addSubview(view_);
    window_->layoutIfNeeded();
    limit_ = view_->maximumContentOffset().y();
    longList_ = count > 100;
  }

  void frame(rt::ManualClockScope& clock) {
    clock.advance(rt::DisplayLink::kFrameDuration);  // the springs step
    y_ += step_;
    if (y_ > limit_ || y_ < 0) {
      if (longList_) {
        y_ = 0;
      } else {
        step_ = -step_;
        y_ += 2 * step_;
      }
    }
    view_->setContentOffset(QPointF(0, y_));
    view_->layoutIfNeeded();
    benchmark::DoNotOptimize(ui::Renderer::render(*view_, 2));
  }

 private:
  std::shared_ptr<Cards> cards_;
  std::shared_ptr<ui::Window> window_;
  std::shared_ptr<ui::CollectionView> view_;
  double limit_ = 0;
  double y_ = 0;
  double step_ = 7;
  bool longList_ = false;
};

// The 20-card run's frame time, for the ratio the 10,000-card run after it reports.
double smallListFrameMs = 0;

void BM_SpringyDragFrame(benchmark::State& state) {
  application();
  rt::ManualClockScope clock;
  const int count = static_cast<int>(state.range(0));
  DraggedList list(count);
  for (int i = 0; i < 30; ++i)  // in motion before timing
    list.frame(clock);
  double totalMs = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    list.frame(clock);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    totalMs += ms;
    state.SetIterationTime(ms / 1000.0);
  }
  const double frameMs = state.iterations() > 0 ? totalMs / state.iterations() : 0;
  state.counters["frame_ms"] = frameMs;
  if (count == 20) {
    smallListFrameMs = frameMs;
  } else if (smallListFrameMs > 0) {
    state.counters["ratio_to_20"] = frameMs / smallListFrameMs;
  }
}
// 20 first: the 10,000-card run reports its ratio to it.
BENCHMARK(BM_SpringyDragFrame)->Arg(20)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
