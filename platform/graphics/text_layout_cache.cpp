// The main thread's store of recent text layouts, behind TextLayout::shared.
#include <QCache>
#include <QHashFunctions>
#include <cmath>

#include "platform/graphics/text_engine.h"
#include "platform/graphics/text_layout.h"
#include "platform/runtime/dispatch.h"

namespace gfx {
namespace {

// The most recently used layouts are kept while their texts add up to this many units: a
// layout costs its characters (its glyphs take most of its memory) and a fixed share for the
// rest, so a few thousand labels fit, or a handful of long articles (some megabytes at most).
constexpr qsizetype kKeptCost = 1 << 17;
constexpr qsizetype kCostPerLayout = 32;

// Every way of saying "no limit" is one key.
double limitKey(double length) {
  const double limit = detail::limitOf(length);
  return std::isinf(limit) ? 0.0 : limit;
}

struct LayoutKey {
  AttributedString text;
  double width = 0;
  double height = 0;
  TextDrawingOptions options;

  bool operator==(const LayoutKey& other) const {
    return width == other.width && height == other.height &&
           options.maximumNumberOfLines == other.options.maximumNumberOfLines &&
           options.truncatesLastVisibleLine == other.options.truncatesLastVisibleLine &&
           options.usesFontLeading == other.options.usesFontLeading &&
           options.wrapsTruncatingParagraphs == other.options.wrapsTruncatingParagraphs &&
           text == other.text;
  }
};

// Equal keys hash alike; the runs are told apart by their ranges, sizes and colours only, and
// equality settles the rest.
size_t qHash(const LayoutKey& key, size_t seed = 0) {
  size_t hash = qHashMulti(seed, key.text.string(), key.width, key.height,
                           key.options.maximumNumberOfLines, key.options.truncatesLastVisibleLine,
                           key.options.usesFontLeading, key.options.wrapsTruncatingParagraphs);
  for (const AttributedString::Run& run : key.text.runs()) {
    const TextAttributes& attributes = run.attributes;
    hash = qHashMulti(hash, run.range.location, run.range.length,
                      attributes.font ? attributes.font->pointSize() : 0.0,
                      attributes.foregroundColor ? attributes.foregroundColor->rgba() : 0u);
  }
  return hash;
}

using LayoutCache = QCache<LayoutKey, std::shared_ptr<const TextLayout>>;

LayoutCache& mainThreadCache() {
  // Never destroyed: its layouts hold fonts, which must not be freed after the application.
  static auto* cache = new LayoutCache(kKeptCost);
  return *cache;
}

}  // namespace

std::shared_ptr<const TextLayout> TextLayout::shared(const AttributedString& text,
                                                     QSizeF containerSize,
                                                     const TextDrawingOptions& options) {
  if (!rt::dispatch::isMainThread())
    return std::make_shared<const TextLayout>(text, containerSize, options);
  LayoutKey key{text, limitKey(containerSize.width()), limitKey(containerSize.height()), options};
  LayoutCache& cache = mainThreadCache();
  if (const auto* kept = cache.object(key)) return *kept;
  auto layout = std::make_shared<const TextLayout>(text, QSizeF(key.width, key.height), options);
  const qsizetype cost = kCostPerLayout + text.length();
  cache.insert(std::move(key), new std::shared_ptr<const TextLayout>(layout), cost);
  return layout;
}

}  // namespace gfx
