#include "chartengine/data/ChartTextMeasures.h"

#include <QCache>
#include <QHashFunctions>

#include "platform/runtime/dispatch.h"

namespace chartengine {
namespace {

// A few hundred labels: every axis of the charts on a screen, with room to spare.
constexpr qsizetype kKeptSizes = 512;

struct MeasureKey {
  QString text;
  QFont font;
  double width = 0;
  double height = 0;
  int flags = 0;

  bool operator==(const MeasureKey&) const = default;
};

size_t qHash(const MeasureKey& key, size_t seed = 0) {
  return qHashMulti(seed, key.text, key.font, key.width, key.height, key.flags);
}

using MeasureCache = QCache<MeasureKey, QSizeF>;

MeasureCache& mainThreadCache() {
  // Never destroyed: its keys hold fonts, which must not be freed after the application.
  static auto* cache = new MeasureCache(kKeptSizes);
  return *cache;
}

}  // namespace

QSizeF ChartTextMeasures::sizeOf(const QString& text, const QFont& font, QSizeF limit, int flags,
                                 Measure measure) {
  if (!rt::dispatch::isMainThread()) return measure(text, font, limit, flags);
  MeasureKey key{text, font, limit.width(), limit.height(), flags};
  MeasureCache& cache = mainThreadCache();
  if (const QSizeF* kept = cache.object(key)) return *kept;
  const QSizeF size = measure(text, font, limit, flags);
  cache.insert(std::move(key), new QSizeF(size));
  return size;
}

}  // namespace chartengine
