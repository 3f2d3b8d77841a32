/*
 * Times the turning of JSON answers into the app's record objects, first on a product list and
 * then against simdjson's DOM parse of the same bytes. Every body is built in memory before the
 * timed loop, so neither text building nor input is measured. The product benchmarks run
 * jsonmap::parse and jsonmap::mapObject apart and then chained. The comparison takes an Answer
 * value, which answerBody turns into text and records turns into the matching record type, so the
 * two switches must agree on each case.
 */
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <QByteArray>
#include <QString>
#include <boost/json/value.hpp>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "app/api/QVOrder.h"
#include "app/api/QVPositions.h"
#include "app/api/QVProducts.h"
#include "bench/product_list_body.h"
#include "platform/json/mapper.h"

// The market lists' answer, mapped onto the app's own product records.
namespace {

// Sizes the body and also divides the totals, so the per-product figures stay right when it
// changes.
constexpr int kProducts = 1000;

void BM_ParseProductList(benchmark::State& state) {
  const QByteArray body = productListBody(kProducts);
  for (auto _ : state)
    benchmark::DoNotOptimize(jsonmap::parse(body));
  // The loop has ended, so iterations() is the final count; each pass handled the whole list.
  state.SetItemsProcessed(state.iterations() * kProducts);
  state.SetBytesProcessed(state.iterations() * body.size());
}
BENCHMARK(BM_ParseProductList)->Unit(benchmark::kMicrosecond);

void BM_MapParsedProductList(benchmark::State& state) {
  // Parsed once and held for the whole benchmark: each pass maps the same tree, which leaves
  // parsing out of the time.
  const auto parsed = jsonmap::parse(productListBody(kProducts));
  for (auto _ : state)
    benchmark::DoNotOptimize(jsonmap::mapObject<QVProducts>(parsed.get()));
  // No byte rate here, because the loop reads no text.
  state.SetItemsProcessed(state.iterations() * kProducts);
}
BENCHMARK(BM_MapParsedProductList)->Unit(benchmark::kMicrosecond);

// Body bytes to records, with the two steps timed apart: time per product and how the
// mapping compares with the parse.
void BM_ProductListBodyToRecords(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const QByteArray body = productListBody(kProducts);
  // Value-initialised to zero; a plain duration declaration would leave the sums undefined.
  Clock::duration parsing{}, mapping{};
  for (auto _ : state) {
    const auto start = Clock::now();
    const auto parsed = jsonmap::parse(body);
    const auto parsedAt = Clock::now();
    auto products = jsonmap::mapObject<QVProducts>(parsed.get());
    // Read before the objects leave scope, so freeing the tree and the records counts in the
    // benchmark's own time but not in the two counters.
    const auto mappedAt = Clock::now();
    benchmark::DoNotOptimize(products);
    parsing += parsedAt - start;
    mapping += mappedAt - parsedAt;
  }
  // The reciprocal of all products handled: 200 passes over 1000 products give 1/200000, so
  // 60,000,000 ns of parsing is reported as 300 ns per product.
  const double perProduct = 1.0 / static_cast<double>(state.iterations() * kProducts);
  const double parseNs = std::chrono::duration<double, std::nano>(parsing).count();
  const double mapNs = std::chrono::duration<double, std::nano>(mapping).count();
  state.counters["parse_ns_per_product"] = parseNs * perProduct;
  state.counters["map_ns_per_product"] = mapNs * perProduct;
  state.counters["total_ns_per_product"] = (parseNs + mapNs) * perProduct;
  // The guard avoids dividing by zero when the clock recorded no parsing time.
  state.counters["map_to_parse_ratio"] = parseNs > 0 ? mapNs / parseNs : 0;
  state.SetItemsProcessed(state.iterations() * kProducts);
}
BENCHMARK(BM_ProductListBodyToRecords)->Unit(benchmark::kMicrosecond);

// The orders list answer ({"orders": [...]}) with `count` orders, each with its product.
QByteArray ordersBody(int count) {
  QByteArray body = R"({"msg":"","orders":[)";
  for (int i = 0; i < count; ++i) {
    if (i) body += ',';
    // Each arg() fills every copy of the lowest marker left, so %2 sets avg_px, price and
    // current_price alike. For i = 75 the order is 500075, the price 1900.5 + 18.75 = 1919.25, the
    // product 1025, the seconds 15, qty and filled 6, and side 2.
    body += QStringLiteral(
                R"({"id":%1,"side_name":"买入","avg_px":%2,"profit_rate":1.25,"cost_ratio":2.5,)"
                R"("product_id":%3,"last_updated":"2026-12-17T09:30:%4Z","qty":%5,"price":%2,)"
                R"("stop_px":0,"filled":%5,"side":%6,"ord_type":2,"ord_type_name":"限价单",)"
                R"("time_in_force":1,"time_in_force_name":"撤销前有效","status_name":"已成交",)"
                R"("status":2,"type":"order","can_cancel":false,"product":{"id":%3,)"
                R"("name":"黄金","symbol":"XAU/USD","precision":2,"current_price":%2}})")
                .arg(500000 + i)
                .arg(1900.5 + i * 0.25, 0, 'f', 2)
                .arg(1000 + i % 50)
                .arg(i % 60, 2, 10, QLatin1Char('0'))
                .arg(1 + i % 10)
                .arg(1 + i % 2)
                .toUtf8();
  }
  return body + "]}";
}

// The realtime account node with `holdings` holdings under their product ids, about 260 bytes
// each, as the broker's service writes it.
QByteArray accountNodeBody(int holdings) {
  QByteArray body = R"({"account":"DEMO-10001","account_value":25000.5,"used_margin":1860.35,)"
                    R"("converted_value":50.0,"numAccSum":25050.0,"t":1765000000)";
  for (int i = 0; i < holdings; ++i) {
    // The comma is unconditional because account fields precede it, and with no holdings the
    // object still closes properly. For i = 3 the key and product_id are 103, qty is -4 (odd
    // indexes are negative), price 4.08512 and value 1.08512 * 4 = 4.34048.
    body +=
        QStringLiteral(R"(,"%1":{"symbol":"SYM%2","product_id":%1,"name":"产品","currency":"USD",)"
                       R"("qty":%3,"avg_px":%4,"price":%5,"value":%6,"profit_and_loss":12.5,)"
                       R"("converted_profit_and_loss":12.5,"leverage":100,"precision":5})")
            .arg(100 + i)
            .arg(i)
            .arg((i % 2 ? -1 : 1) * (i + 1))
            .arg(1.08345 + i, 0, 'f', 5)
            .arg(1.08512 + i, 0, 'f', 5)
            .arg(1.08512 * (i + 1), 0, 'f', 5)
            .toUtf8();
  }
  return body + "}";
}

enum class Answer { products, orders, accountNode };

QByteArray answerBody(Answer answer) {
  switch (answer) {
    case Answer::products:
      return productListBody(kProducts);
    case Answer::orders:
      return ordersBody(1000);
    case Answer::accountNode:
      return accountNodeBody(500);
  }
  // Reached only by a value outside the enumerators.
  return {};
}

// Erasing the type lets one timed loop serve three record types; the pointer still destroys the
// records as their real type. The caller takes null as a failed mapping.
std::shared_ptr<void> records(Answer answer, const QByteArray& body) {
  switch (answer) {
    case Answer::products:
      return jsonmap::mapBody<QVProducts>(body);
    case Answer::orders:
      return jsonmap::mapBody<QVOrders>(body);
    case Answer::accountNode:
      return jsonmap::mapBody<QVPositions>(body);
  }
  return nullptr;
}

// A body to records (jsonmap::mapBody, the request tools' path) beside simdjson's parse alone
// of the same body (its DOM parser, with the kernel it picks for this processor), timed in
// turns within one run: records_over_parse is the ratio the speed step holds to at most 2.5.
void BM_BodyToRecordsBesideSimdjsonParse(benchmark::State& state, Answer answer) {
  using Clock = std::chrono::steady_clock;
  QByteArray body = answerBody(answer);
  // As the request road receives it: room past the end, so the text is read in place.
  body.reserve(body.size() + qsizetype(jsonmap::kBodyPadding));
  // A copy with the spare bytes simdjson needs past the end, made here so that copying stays out
  // of the parse time.
  const simdjson::padded_string padded(body.constData(), std::size_t(body.size()));
  // Reused across passes, so its buffers are not allocated anew each time. The root element points
  // into this parser and holds only until the next parse.
  simdjson::dom::parser parser;
  Clock::duration parsing{}, mapping{};
  for (auto _ : state) {
    const auto start = Clock::now();
    simdjson::dom::element root;
    if (parser.parse(padded).get(root) != simdjson::SUCCESS) {
      // Once SkipWithError is called the loop may be left early, and returning also skips the
      // counters.
      state.SkipWithError("simdjson refused the body");
      return;
    }
    benchmark::DoNotOptimize(root);
    const auto parsedAt = Clock::now();
    auto mapped = records(answer, body);
    const auto mappedAt = Clock::now();
    if (!mapped) {
      state.SkipWithError("the body did not map");
      return;
    }
    benchmark::DoNotOptimize(mapped);
    parsing += parsedAt - start;
    mapping += mappedAt - parsedAt;
  }
  const double iterations = double(state.iterations());
  const double parseUs = std::chrono::duration<double, std::micro>(parsing).count() / iterations;
  const double recordsUs = std::chrono::duration<double, std::micro>(mapping).count() / iterations;
  // The reserve above raised only the capacity, so size() still counts just the text.
  state.counters["body_KB"] = double(body.size()) / 1024.0;
  state.counters["simdjson_parse_us"] = parseUs;
  state.counters["records_us"] = recordsUs;
  state.counters["records_over_parse"] = parseUs > 0 ? recordsUs / parseUs : 0;
  // The rate is over the whole pass, which holds both the simdjson parse and the mapping.
  state.SetBytesProcessed(state.iterations() * body.size());
}
// The second argument becomes the suffix of the benchmark's name, and the third is passed on as
// answer.
BENCHMARK_CAPTURE(BM_BodyToRecordsBesideSimdjsonParse, product_list, Answer::products)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BodyToRecordsBesideSimdjsonParse, orders_list, Answer::orders)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BodyToRecordsBesideSimdjsonParse, account_node_500, Answer::accountNode)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
