#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <algorithm>
#include <memory>

#include "platform/ui/containers/table_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/window.h"

namespace {

QGuiApplication& application() {
  static int argc = 1;
  static char name[] = "bench_ui_containers";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(argc, argv);
  return app;
}

// Quote-like rows: a name and a price, from a reuse pool.
class Rows : public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  explicit Rows(int count) : count_(count) {}
  int numberOfRowsInSection(ui::TableView&, int) override { return count_; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                           const ui::IndexPath& path) override {
    auto cell = table.dequeueReusableCellWithIdentifier(QStringLiteral("quote"));
    if (!cell) {
      cell = ui::View::create<ui::TableViewCell>(ui::TableViewCellStyle::Value1,
                                                 QStringLiteral("quote"));
    }
    cell->textLabel()->setText(QStringLiteral("Product %1").arg(path.row));
    cell->detailTextLabel()->setText(QStringLiteral("%1.25").arg(1000 + path.row));
    return cell;
  }
  double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) override {
    return path.row % 2 ? 54 : 44;  // rows of two heights, so nothing relies on a fixed height
  }

 private:
  int count_;
};

// One frame of scrolling: the offset moves by 7 points and the table lays out (places the
// visible rows, reuses the cells that left, asks for the rows that came). A 20-row table can
// only scroll back and forth over its short range; the 10,000-row one travels through all of
// its content. Each frame brings the same share of a row on screen in both.
void BM_TableScrollFrame(benchmark::State& state) {
  application();
  const int count = static_cast<int>(state.range(0));
  const auto window = ui::Window::create(QRectF(0, 0, 375, 667));
  const auto rows = std::make_shared<Rows>(count);
  const auto table = ui::View::create<ui::TableView>(QRectF(0, 0, 375, 667));
  table->setDataSource(rows);
  table->setDelegate(rows);
  window->addSubview(table);
  window->layoutIfNeeded();
  const double limit = table->maximumContentOffset().y();
  double y = 0;
  double step = 7;
  for (auto _ : state) {
    y += step;
    if (y > limit || y < 0) {
      if (count > 100) {
        y = 0;
      } else {
        step = -step;
        y += 2 * step;
      }
    }
    table->setContentOffset(QPointF(0, y));
    table->layoutIfNeeded();
    benchmark::DoNotOptimize(table->visibleCells().size());
  }
}
BENCHMARK(BM_TableScrollFrame)->Arg(20)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
