#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>
#include <boost/json/value.hpp>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "app/api/QVProducts.h"
#include "bench/product_list_body.h"
#include "platform/json/mapper.h"

// The market lists' answer, mapped onto the app's own product records.
namespace {

constexpr int kProducts = 1000;

void BM_ParseProductList(benchmark::State& state) {
  const QByteArray body = productListBody(kProducts);
  for (auto _ : state)
    benchmark::DoNotOptimize(jsonmap::parse(body));
  state.SetItemsProcessed(state.iterations() * kProducts);
  state.SetBytesProcessed(state.iterations() * body.size());
}
BENCHMARK(BM_ParseProductList)->Unit(benchmark::kMicrosecond);

void BM_MapParsedProductList(benchmark::State& state) {
  const auto parsed = jsonmap::parse(productListBody(kProducts));
  for (auto _ : state)
    benchmark::DoNotOptimize(jsonmap::mapObject<QVProducts>(parsed.get()));
  state.SetItemsProcessed(state.iterations() * kProducts);
}
BENCHMARK(BM_MapParsedProductList)->Unit(benchmark::kMicrosecond);

// Body bytes to records, with the two steps timed apart: time per product and how the
// mapping compares with the parse.
void BM_ProductListBodyToRecords(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const QByteArray body = productListBody(kProducts);
  Clock::duration parsing{}, mapping{};
  for (auto _ : state) {
    const auto start = Clock::now();
    const auto parsed = jsonmap::parse(body);
    const auto parsedAt = Clock::now();
    auto products = jsonmap::mapObject<QVProducts>(parsed.get());
    const auto mappedAt = Clock::now();
    benchmark::DoNotOptimize(products);
    parsing += parsedAt - start;
    mapping += mappedAt - parsedAt;
  }
  const double perProduct = 1.0 / static_cast<double>(state.iterations() * kProducts);
  const double parseNs = std::chrono::duration<double, std::nano>(parsing).count();
  const double mapNs = std::chrono::duration<double, std::nano>(mapping).count();
  state.counters["parse_ns_per_product"] = parseNs * perProduct;
  state.counters["map_ns_per_product"] = mapNs * perProduct;
  state.counters["total_ns_per_product"] = (parseNs + mapNs) * perProduct;
  state.counters["map_to_parse_ratio"] = parseNs > 0 ? mapNs / parseNs : 0;
  state.SetItemsProcessed(state.iterations() * kProducts);
}
BENCHMARK(BM_ProductListBodyToRecords)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
