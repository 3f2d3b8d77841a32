/*
 * Measures attributed text run by run with each run's own font, as one unwrapped line; the search
 * for the nearest boundary measures ever longer stretches from the range's start.
 */
#include "platform/ui/text/text_caret_geometry.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "platform/ui/text/text_editing_model.h"

namespace ui {

namespace {

gfx::Range clampRange(const gfx::AttributedString& text, gfx::Range range) {
  const int start = std::clamp(range.location, 0, text.length());
  // Added in 64 bits because location plus length can exceed an int. A negative location shortens
  // the range: location -2 with length 5 covers 0 to 3.
  const qint64 rawEnd = qint64(range.location) + std::max(0, range.length);
  const int end = static_cast<int>(std::clamp<qint64>(rawEnd, start, text.length()));
  return gfx::Range{start, end - start};
}

}  // namespace

double textAdvance(const gfx::AttributedString& text, gfx::Range range) {
  range = clampRange(text, range);
  double width = 0;
  for (const auto& run : text.runs()) {
    const int start = std::max(run.range.location, range.location);
    const int end = std::min(run.range.end(), range.end());
    if (start >= end) continue;
    const QString piece = text.string().mid(start, end - start);
    const gfx::Font font = run.attributes.font.value_or(gfx::Font());
    width += QFontMetricsF(font.qfont()).horizontalAdvance(piece);
    const double kern = run.attributes.kern.value_or(0);
    if (std::isfinite(kern)) width += kern * piece.size();
  }
  return width;
}

int nearestCharacterBoundary(const gfx::AttributedString& text, gfx::Range range, double offset) {
  range = clampRange(text, range);
  const QString& s = text.string();
  int best = range.location;
  double bestDistance = std::abs(offset);
  int position = range.location;
  while (position < range.end()) {
    const int next = std::min(TextEditingModel::nextCharacterBoundary(s, position), range.end());
    if (next <= position) break;
    position = next;
    // Measured from the range's start each time, since the widths of separate characters need not
    // add up to the width of the shaped text.
    const double advance = textAdvance(text, gfx::Range{range.location, position - range.location});
    const double distance = std::abs(advance - offset);
    // A tie keeps the earlier boundary: with boundaries at 10 and 20, an offset of 15 picks 10.
    if (distance < bestDistance) {
      best = position;
      bestDistance = distance;
    } else if (advance > offset) {
      break;  // further characters only lie further away
    }
  }
  return best;
}

}  // namespace ui
