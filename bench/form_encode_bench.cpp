/*
 * Times net::formEncode on one fixed parameter map, built before the timed loop so that only the
 * encoding is measured.
 */
#include <benchmark/benchmark.h>

#include <QVariantList>
#include <QVariantMap>

#include "platform/net/form_encoding.h"

namespace {

// A request as large as the app sends: twenty fields, some nested dictionaries and arrays.
net::Params twentyFields() {
  net::Params params;
  // Twelve integers, from field_0 = 0 to field_11 = 407; the eight inserts below bring the map to
  // twenty.
  for (int i = 0; i < 12; ++i)
    params.insert(QStringLiteral("field_%1").arg(i), i * 37);
  params.insert("name", QStringLiteral("张三 / Zhang San"));
  params.insert("email", "someone+tag@example.com");
  params.insert("price", 1.23456);
  params.insert("agree", true);
  params.insert("user", QVariantMap{{"nickname", "小明"}, {"city", "上海"}, {"gender", 1}});
  params.insert("ids", QVariantList{101, 102, 103, 104, 105});
  params.insert("filters",
                QVariantList{QVariantMap{{"sub_category", 4}}, QVariantMap{{"sub_category", 5}}});
  // An & or = inside a value would split the field if sent unescaped.
  params.insert("note", "a&b=c?d/e");
  return params;
}

void BM_FormEncodeTwentyFields(benchmark::State& state) {
  const net::Params params = twentyFields();
  // DoNotOptimize keeps the compiler from discarding the unused result.
  for (auto _ : state)
    benchmark::DoNotOptimize(net::formEncode(params));
}
BENCHMARK(BM_FormEncodeTwentyFields);

}  // namespace

BENCHMARK_MAIN();
