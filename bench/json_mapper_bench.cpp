#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>
#include <boost/json/value.hpp>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "app/api/QVProducts.h"
#include "platform/json/mapper.h"

// The market lists' answer, mapped onto the app's own product records.
namespace {

constexpr int kProducts = 1000;

QByteArray productListBody() {
  static const char* const names[] = {"欧元美元", "黄金", "原油", "恒生指数", "腾讯控股"};
  static const char* const symbols[] = {"EUR/USD", "XAU/USD", "CL", "HSI", "00700"};
  QByteArray body = R"({"msg":"","products":[)";
  for (int i = 0; i < kProducts; ++i) {
    const double price = 1.0 + i * 0.731;
    const QString product =
        QStringLiteral(
            R"({"id":%1,"name":"%2","en_name":"Product %1","symbol":"%3","ptrade_count":null,)"
            R"("win_rate":null,"avg_rate":null,"prev_close":%4,"category":%5,"sub_category":%6,)"
            R"("status":%7,"precision":%8,"usd_rate":0.1456,"current_price":%9,)"
            R"("change_in_percent":%10,"published":true,"leverage":100,"like":%11,)"
            R"("buy_count":%12,"sell_count":%13,"orders_count":%14,"bid_price":%15,)"
            R"("offer_price":%16,"t":%17,"subscribe":%18})")
            .arg(1000 + i)
            .arg(QString::fromUtf8(names[i % 5]))
            .arg(QLatin1String(symbols[i % 5]))
            .arg(price, 0, 'f', 5)
            .arg(i % 3)
            .arg(i % 6)
            .arg(QLatin1String(i % 4 ? "true" : "false"))
            .arg(2 + i % 4)
            .arg(price * 1.002, 0, 'f', 5)
            .arg((i % 7 - 3) * 0.37, 0, 'f', 2)
            .arg(QLatin1String(i % 2 ? "true" : "false"))
            .arg(i * 13 % 997)
            .arg(i * 7 % 991)
            .arg(i * 20 % 1988)
            .arg(price * 1.0019, 0, 'f', 5)
            .arg(price * 1.0021, 0, 'f', 5)
            .arg(1500000000000LL + i * 1000)
            .arg(i % 5 == 0 ? 1 : 0);
    if (i) body += ',';
    body += product.toUtf8();
  }
  body += "]}";
  return body;
}

void BM_ParseProductList(benchmark::State& state) {
  const QByteArray body = productListBody();
  for (auto _ : state)
    benchmark::DoNotOptimize(jsonmap::parse(body));
  state.SetItemsProcessed(state.iterations() * kProducts);
  state.SetBytesProcessed(state.iterations() * body.size());
}
BENCHMARK(BM_ParseProductList)->Unit(benchmark::kMicrosecond);

void BM_MapParsedProductList(benchmark::State& state) {
  const auto parsed = jsonmap::parse(productListBody());
  for (auto _ : state)
    benchmark::DoNotOptimize(jsonmap::mapObject<QVProducts>(parsed.get()));
  state.SetItemsProcessed(state.iterations() * kProducts);
}
BENCHMARK(BM_MapParsedProductList)->Unit(benchmark::kMicrosecond);

// Body bytes to records, with the two steps timed apart: time per product and how the
// mapping compares with the parse.
void BM_ProductListBodyToRecords(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const QByteArray body = productListBody();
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
