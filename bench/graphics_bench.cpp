#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>

#include "platform/graphics/attributed_string.h"
#include "platform/graphics/image.h"
#include "platform/graphics/text.h"

namespace {

QGuiApplication& application() {
  static int argc = 1;
  static char name[] = "bench_graphics";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(argc, argv);
  return app;
}

// Sizing a label to a short text, as every list row does for its labels.
void BM_MeasureShortLabel(benchmark::State& state) {
  application();
  const gfx::TextAttributes attributes{.font = gfx::Font::system(14)};
  for (auto _ : state) {
    benchmark::DoNotOptimize(gfx::textSize(QStringLiteral("EUR/USD 1.0876"), attributes));
  }
}
BENCHMARK(BM_MeasureShortLabel);

// The height of a chat message: Chinese and Latin, wrapped with line spacing 4.
void BM_MeasureWrappedMessage(benchmark::State& state) {
  application();
  const auto attributes =
      gfx::textAttributes(gfx::Font::system(14.5), Qt::black, gfx::TextAlignment::Natural,
                          gfx::LineBreakMode::WordWrap, 4);
  const QString text = QStringLiteral(
      "欢迎来到实盘,10美元已到账.您可以开启导航快速上手! The quick brown fox jumps over the lazy "
      "dog, again and again, until the message fills a few lines of the bubble.");
  for (auto _ : state) {
    benchmark::DoNotOptimize(gfx::textBoundingSize(text, attributes, QSizeF(255, 0)));
  }
}
BENCHMARK(BM_MeasureWrappedMessage);

// A full-width button background (nine parts) at scale 2.
void BM_DrawStretchedButton(benchmark::State& state) {
  application();
  QImage bitmap(40, 80, QImage::Format_ARGB32_Premultiplied);
  bitmap.fill(QColor(0xec, 0x36, 0x27));
  const gfx::Image button = gfx::Image(bitmap, 2).resizable(gfx::EdgeInsets{20, 10, 20, 10});
  QImage canvas(750, 98, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&canvas);
  painter.scale(2, 2);
  for (auto _ : state)
    button.draw(painter, QRectF(0, 0, 345, 49));
}
BENCHMARK(BM_DrawStretchedButton);

}  // namespace

BENCHMARK_MAIN();
