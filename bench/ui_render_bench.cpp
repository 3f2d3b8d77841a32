/*
 * Times two operations on one fixed phone-sized view tree: drawing it off screen, and finding the
 * view under a point. Both benchmarks create the application object first, because Qt needs it
 * before text can be drawn, and build the tree once outside the timed loop. Text and icons come
 * from views that paint themselves; the bar, rows and dividers are plain views with a background
 * color.
 */
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <memory>

#include "platform/graphics/text.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/views/renderer.h"
#include "platform/ui/views/view.h"
#include "platform/ui/views/window.h"

namespace {

// The application is a function static, so both benchmarks share the one instance Qt allows per
// process. QGuiApplication keeps references to argc and argv, hence their static storage.
QGuiApplication& application() {
  static int argc = 1;
  static char name[] = "bench_ui_render";
  static char* argv[] = {name, nullptr};
  // Must be set before the constructor below, which picks the platform plugin; otherwise a machine
  // without a display could fail here.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(argc, argv);
  return app;
}

// A one-line label drawn with the shared text code.
class TextView : public ui::View {
 public:
  TextView(const QRectF& frame, QString text, gfx::TextAttributes attributes)
      : View(frame), text_(std::move(text)), attributes_(std::move(attributes)) {}
  void draw(QPainter& painter, const QRectF& rect) override {
    gfx::drawText(painter, text_, attributes_, rect);
  }

 private:
  QString text_;
  gfx::TextAttributes attributes_;
};

// A product icon: a round badge with a gradient, as the list rows show.
class IconView : public ui::View {
 public:
  using View::View;
  void draw(QPainter& painter, const QRectF& rect) override {
    // The gradient runs between the corners of the rect, which lie outside the inset circle, so
    // neither pure end color shows.
    QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
    gradient.setColorAt(0, QColor("#ec3627"));
    gradient.setColorAt(1, QColor("#f5a623"));
    QPainterPath circle;
    circle.addEllipse(rect.adjusted(2, 2, -2, -2));
    painter.fillPath(circle, gradient);
  }
};

// A 375 × 667 screen: a navigation bar and twelve quote rows of labels, an icon and a price tag.
std::shared_ptr<ui::Window> typicalScreen() {
  auto window = ui::Window::create(QRectF(0, 0, 375, 667));
  window->setBackgroundColor(QColor("#f5f5f5"));
  auto bar = ui::View::create<ui::View>(QRectF(0, 0, 375, 64));
  bar->setBackgroundColor(QColor("#ec3627"));
  bar->addSubview(ui::View::create<TextView>(
      QRectF(100, 30, 175, 24), QStringLiteral("行情"),
      gfx::textAttributes(gfx::Font::bold(18), Qt::white, gfx::TextAlignment::Center)));
  window->addSubview(bar);
  const auto name = gfx::textAttributes(gfx::Font::system(16), QColor("#333333"));
  const auto symbol = gfx::textAttributes(gfx::Font::system(12), QColor("#999999"));
  const auto price =
      gfx::textAttributes(gfx::Font::medium(16), Qt::white, gfx::TextAlignment::Center);
  for (int i = 0; i < 12; ++i) {
    // Rows start below the 64-point bar: row 11 covers y 614 to 664, so all twelve fit in the
    // 667-point window.
    auto row = ui::View::create<ui::View>(QRectF(0, 64 + i * 50, 375, 50));
    row->setBackgroundColor(Qt::white);
    row->addSubview(ui::View::create<IconView>(QRectF(12, 9, 32, 32)));
    row->addSubview(ui::View::create<TextView>(QRectF(54, 6, 180, 22),
                                               QStringLiteral("欧元美元 %1").arg(i), name));
    row->addSubview(
        ui::View::create<TextView>(QRectF(54, 28, 180, 16), QStringLiteral("EUR/USD"), symbol));
    // Prices run from 1.0870 to 1.0881; rows 0, 3, 6 and 9 get the green tag.
    auto tag = ui::View::create<TextView>(QRectF(275, 10, 88, 30),
                                          QStringLiteral("1.08%1").arg(70 + i), price);
    tag->setBackgroundColor(i % 3 == 0 ? QColor("#188808") : QColor("#ec3627"));
    tag->layer().setCornerRadius(4);
    row->addSubview(tag);
    // Half a point is exactly one pixel at scale 2, on the row's bottom edge.
    auto divider = ui::View::create<ui::View>(QRectF(12, 49.5, 363, 0.5));
    divider->setBackgroundColor(QColor("#cccccc"));
    row->addSubview(divider);
    window->addSubview(row);
  }
  window->makeKeyAndVisible();
  return window;
}

// One full frame of the screen off screen at scale 2 (750 × 1334 pixels); a frame must take
// well under 16.7 ms.
void BM_RenderTypicalScreen(benchmark::State& state) {
  application();
  const auto window = typicalScreen();
  for (auto _ : state) {
    benchmark::DoNotOptimize(ui::Renderer::render(*window, 2));
  }
  state.SetLabel("one 375x667 frame at scale 2");
}
BENCHMARK(BM_RenderTypicalScreen)->Unit(benchmark::kMillisecond);

// Hit testing a tap down the same tree, as every touch does.
void BM_HitTestTypicalScreen(benchmark::State& state) {
  application();
  const auto window = typicalScreen();
  for (auto _ : state) {
    // The point falls in row 10 (y 564 to 614), at (300, 36) inside it, which is within the price
    // tag's frame. The tag is nested in a late row, so the search has to descend through the
    // window and the row.
    benchmark::DoNotOptimize(window->hitTest(QPointF(300, 600), nullptr));
  }
}
BENCHMARK(BM_HitTestTypicalScreen);

}  // namespace

BENCHMARK_MAIN();
