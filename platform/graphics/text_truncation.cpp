/*
 * Shortens one line of attributed text with an ellipsis so that it fits a width. Content that
 * already fits is returned whole unless an ellipsis is forced. Otherwise the mode picks a builder
 * that makes a candidate from a number of kept graphemes, and a binary search measures candidates
 * to find the largest number that fits.
 */
#include <QTextBoundaryFinder>
#include <functional>
#include <vector>

#include "platform/graphics/text_engine.h"

namespace gfx::detail {
namespace {

const QString kEllipsis = QStringLiteral("\u2026");

// Positions where a user-perceived character starts, and the end of the text.
std::vector<int> graphemeBoundaries(const QString& text) {
  std::vector<int> positions{0};
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  for (qsizetype next = finder.toNextBoundary(); next > 0; next = finder.toNextBoundary()) {
    positions.push_back(static_cast<int>(next));
  }
  // The loop ends on the finder's -1, so the end is added here if it was not reported. Empty text
  // gives just {0}.
  if (positions.back() != text.size()) positions.push_back(static_cast<int>(text.size()));
  return positions;
}

// Keeps the ellipsis against a word: "one two" cut after four characters gives "one…", not "one
// …".
AttributedString withoutTrailingSpaces(const AttributedString& text) {
  int end = text.length();
  while (end > 0 && text.string().at(end - 1).isSpace())
    --end;
  return text.substring(Range{0, end});
}

AttributedString withoutLeadingSpaces(const AttributedString& text) {
  int start = 0;
  while (start < text.length() && text.string().at(start).isSpace())
    ++start;
  return text.substring(Range{start, text.length() - start});
}

// The index is clamped because callers may pass -1 (end - 1 with nothing kept) or the text's
// length.
TextAttributes attributesNear(const AttributedString& text, int index) {
  if (text.isEmpty()) return {};
  return text.attributesAt(std::clamp(index, 0, text.length() - 1));
}

// The largest count in [0, most] whose candidate fits; 0 when none does.
int largestFitting(int most, const std::function<bool(int)>& fits) {
  // Halving the range relies on width growing with the count: once a candidate fails, larger ones
  // are not tried.
  int low = 0;
  int high = most;
  int best = 0;
  while (low <= high) {
    const int middle = low + (high - low) / 2;
    if (fits(middle)) {
      best = middle;
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  return best;
}

}  // namespace

std::unique_ptr<QTextLayout> truncatedLine(const AttributedString& content, double width,
                                           LineBreakMode mode, bool mustElide, bool* truncated) {
  const TextAttributes base = attributesNear(content, 0);
  const auto widthOf = [&](const AttributedString& text) {
    auto layout = singleLineLayout(text, base);
    return layout->lineCount() > 0 ? lineWidth(layout->lineAt(0)) : 0.0;
  };
  // Head and middle modes ignore mustElide: they get an ellipsis only when the content is too
  // wide.
  const bool forceEllipsis =
      mustElide && mode != LineBreakMode::TruncateHead && mode != LineBreakMode::TruncateMiddle;
  if (!forceEllipsis && widthOf(content) <= width) {
    *truncated = false;
    return singleLineLayout(content, base);
  }
  *truncated = true;

  const std::vector<int> bounds = graphemeBoundaries(content.string());
  const int count = static_cast<int>(bounds.size()) - 1;
  const int length = content.length();
  std::function<AttributedString(int)> candidate;
  // Unless the ellipsis is forced, the whole content is known to be too wide, so at least one
  // grapheme goes.
  int most = count - 1;
  switch (mode) {
    case LineBreakMode::TruncateHead:
      candidate = [&](int keep) {
        const int start = bounds[static_cast<std::size_t>(count - keep)];
        AttributedString result(kEllipsis, attributesNear(content, start));
        result.append(withoutLeadingSpaces(content.substring(Range{start, length - start})));
        return result;
      };
      break;
    case LineBreakMode::TruncateMiddle:
      candidate = [&](int keep) {
        // The odd grapheme goes to the front: of 10 graphemes with keep 5, the first three and the
        // last two stay.
        const int front = bounds[static_cast<std::size_t>((keep + 1) / 2)];
        const int back = bounds[static_cast<std::size_t>(count - keep / 2)];
        AttributedString result = withoutTrailingSpaces(content.substring(Range{0, front}));
        result.append(kEllipsis, attributesNear(content, front));
        result.append(withoutLeadingSpaces(content.substring(Range{back, length - back})));
        return result;
      };
      break;
    default:
      if (forceEllipsis) most = count;
      candidate = [&](int keep) {
        const int end = bounds[static_cast<std::size_t>(keep)];
        AttributedString result = withoutTrailingSpaces(content.substring(Range{0, end}));
        result.append(kEllipsis, attributesNear(content, end - 1));
        return result;
      };
      break;
  }
  // When nothing fits, keep is 0 and the line is the ellipsis alone, even if that is wider than
  // the width.
  const int keep =
      largestFitting(std::max(most, 0), [&](int n) { return widthOf(candidate(n)) <= width; });
  return singleLineLayout(candidate(keep), base);
}

}  // namespace gfx::detail
