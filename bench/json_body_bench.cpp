// The product-list body from bytes to records: the app's parser set-up (one monotonic block
// per body, jsonmap::parse) against Boost.JSON's default parse of the same body, and the peak
// memory one large body takes on its way to records.
//
// Counters:
//   body_MB          size of the body
//   parse_peak_MB    the most resident memory the process held above what it held before,
//                    body excluded, while parsing
//   peak_MB          the same while parsing and mapping (the tree and the records at once)
//   peak_over_body   (body + peak) / body: what one body costs in memory, in bodies
//
// BM_LargeProductListPeakMemoryFromText takes the request tools' path (jsonmap::mapBody: the
// records straight from the text, no document): its peak_MB is the records and the on-demand
// parser's buffers at once, and peak_over_body stays under 4 (issue: a 60 MB answer peaked at
// about 1.8 GB in the sanitizer build through the document).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QByteArray>
#include <QFile>
#include <boost/json/parse.hpp>
#include <boost/json/value.hpp>
#include <memory>

#include "app/api/QVProducts.h"
#include "bench/product_list_body.h"
#include "platform/json/mapper.h"

namespace {

constexpr int kProducts = 1000;
constexpr int kLargeProducts = 110'000;  // about 60 MB

std::shared_ptr<const boost::json::value> defaultParse(const QByteArray& body) {
  boost::json::error_code error;
  auto value = std::make_shared<const boost::json::value>(boost::json::parse(
      boost::json::string_view(body.constData(), std::size_t(body.size())), error));
  return error ? nullptr : value;
}

std::shared_ptr<const boost::json::value> ownParse(const QByteArray& body) {
  return jsonmap::parse(body);
}

// The 1000-product body through `parse`, and then the mapper when `map` is set.
void BM_ProductList(benchmark::State& state,
                    std::shared_ptr<const boost::json::value> (*parse)(const QByteArray&),
                    bool map) {
  const QByteArray body = productListBody(kProducts);
  for (auto _ : state) {
    const auto parsed = parse(body);
    if (map) benchmark::DoNotOptimize(jsonmap::mapObject<QVProducts>(parsed.get()));
    benchmark::DoNotOptimize(parsed);
  }
  state.SetItemsProcessed(state.iterations() * kProducts);
  state.SetBytesProcessed(state.iterations() * body.size());
}
BENCHMARK_CAPTURE(BM_ProductList, parsed, ownParse, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ProductList, parsed_with_boost_defaults, defaultParse, false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ProductList, parsed_and_mapped, ownParse, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ProductList, parsed_with_boost_defaults_and_mapped, defaultParse, true)
    ->Unit(benchmark::kMicrosecond);

// Linux keeps the peak resident size of a process (VmHWM) and lets the process reset it.
qint64 statusKb(const char* field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith(field))
      return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ')[0].toLongLong();
  }
  return -1;
}

bool resetPeak() {
  malloc_trim(0);
  QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
  return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

// The peak while the large body is parsed (parse_peak_MB) and while it is parsed and mapped
// (peak_MB): the tree, then the tree and the records at once.
template <class Parse>
void peakMemory(benchmark::State& state, Parse parse) {
  const QByteArray body = productListBody(kLargeProducts);
  qint64 parsePeakKb = 0;
  qint64 peakKb = 0;
  for (auto _ : state) {
    if (!resetPeak()) {
      state.SkipWithError("cannot reset the peak resident size (/proc/self/clear_refs)");
      return;
    }
    const qint64 before = statusKb("VmRSS:");
    {
      const auto parsed = parse(body);
      parsePeakKb = std::max(parsePeakKb, statusKb("VmHWM:") - before);
      auto products = jsonmap::mapObject<QVProducts>(parsed.get());
      if (!products || products->products.size() != std::size_t(kLargeProducts)) {
        state.SkipWithError("the body did not map");
        return;
      }
    }
    peakKb = std::max(peakKb, statusKb("VmHWM:") - before);
  }
  const double bodyMb = double(body.size()) / (1024.0 * 1024.0);
  const double peakMb = double(peakKb) / 1024.0;
  state.counters["body_MB"] = bodyMb;
  state.counters["parse_peak_MB"] = double(parsePeakKb) / 1024.0;
  state.counters["peak_MB"] = peakMb;
  state.counters["peak_over_body"] = (bodyMb + peakMb) / bodyMb;
}

void BM_LargeProductListPeakMemoryFromText(benchmark::State& state) {
  QByteArray body = productListBody(kLargeProducts);
  // As the request road receives it: room past the end, so the text is read in place.
  body.reserve(body.size() + qsizetype(jsonmap::kBodyPadding));
  qint64 peakKb = 0;
  for (auto _ : state) {
    if (!resetPeak()) {
      state.SkipWithError("cannot reset the peak resident size (/proc/self/clear_refs)");
      return;
    }
    const qint64 before = statusKb("VmRSS:");
    {
      auto products = jsonmap::mapBody<QVProducts>(body);
      if (!products || products->products.size() != std::size_t(kLargeProducts)) {
        state.SkipWithError("the body did not map");
        return;
      }
      peakKb = std::max(peakKb, statusKb("VmHWM:") - before);
    }
  }
  const double bodyMb = double(body.size()) / (1024.0 * 1024.0);
  const double peakMb = double(peakKb) / 1024.0;
  state.counters["body_MB"] = bodyMb;
  state.counters["peak_MB"] = peakMb;
  state.counters["peak_over_body"] = (bodyMb + peakMb) / bodyMb;
}
BENCHMARK(BM_LargeProductListPeakMemoryFromText)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LargeProductListPeakMemory(benchmark::State& state) {
  peakMemory(state, ownParse);
}
BENCHMARK(BM_LargeProductListPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LargeProductListPeakMemoryWithBoostDefaults(benchmark::State& state) {
  peakMemory(state, defaultParse);
}
BENCHMARK(BM_LargeProductListPeakMemoryWithBoostDefaults)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
