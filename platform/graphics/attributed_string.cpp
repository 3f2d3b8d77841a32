/*
 * Keeps a string beside a list of attribute runs that cover it from index 0 to its end, in order,
 * with no gaps, no empty runs and no equal neighbours. Appending grows both together, and
 * substring and replaceCharacters build their results from appends, so they keep these rules too.
 * Attribute edits go through editRange, which splits runs at the ends of the range, changes the
 * whole runs between and merges equal neighbours again.
 */
#include "platform/graphics/attributed_string.h"

#include <algorithm>

namespace gfx {

AttributedString::AttributedString(const QString& text, const TextAttributes& attributes) {
  append(text, attributes);
}

AttributedString AttributedString::fromParts(const QStringList& texts,
                                             const std::vector<TextAttributes>& attributes) {
  AttributedString result;
  for (qsizetype i = 0; i < texts.size(); ++i) {
    const auto index = static_cast<std::size_t>(i);
    // Surplus attributes are ignored, and neighbouring texts with equal attributes end up in one
    // run.
    result.append(texts[i], index < attributes.size() ? attributes[index] : TextAttributes{});
  }
  return result;
}

// The sum is taken in 64 bits: location 5 with length 2147483647 would overflow an int.
bool AttributedString::contains(Range range) const {
  return range.location >= 0 && range.length >= 0 &&
         qint64(range.location) + range.length <= text_.size();
}

void AttributedString::append(const AttributedString& other) {
  for (const Run& run : other.runs_) {
    append(other.text_.mid(run.range.location, run.range.length), run.attributes);
  }
}

void AttributedString::append(const QString& text, const TextAttributes& attributes) {
  // A zero-length run would share its start with the next run and upset the searches by location.
  if (text.isEmpty()) return;
  // Taken before the text grows, since the new run starts at the old end.
  const int start = length();
  text_ += text;
  if (!runs_.empty() && runs_.back().attributes == attributes) {
    runs_.back().range.length += static_cast<int>(text.size());
  } else {
    runs_.push_back({Range{start, static_cast<int>(text.size())}, attributes});
  }
}

// With runs 0-5 and 5-8, index 7 shortens the second run to 5-7, inserts 7-8 after it and answers
// 2. An index at the end answers the run count, which serves as the end of a loop.
std::size_t AttributedString::splitAt(int index) {
  if (index >= length()) return runs_.size();
  auto after = std::upper_bound(runs_.begin(), runs_.end(), index,
                                [](int i, const Run& run) { return i < run.range.location; });
  const auto position = static_cast<std::size_t>(std::distance(runs_.begin(), after)) - 1;
  Run& run = runs_[position];
  if (run.range.location == index) return position;
  // The tail is built and the run shortened before the insertion, which may move the vector's
  // elements and leave the reference dangling.
  Run tail{Range{index, run.range.end() - index}, run.attributes};
  run.range.length = index - run.range.location;
  runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(position) + 1, tail);
  return position + 1;
}

void AttributedString::coalesce() {
  std::vector<Run> merged;
  merged.reserve(runs_.size());
  for (Run& run : runs_) {
    if (!merged.empty() && merged.back().attributes == run.attributes) {
      merged.back().range.length += run.range.length;
    } else {
      merged.push_back(std::move(run));
    }
  }
  runs_ = std::move(merged);
}

template <class Edit>
bool AttributedString::editRange(Range range, Edit edit) {
  if (!contains(range)) return false;
  if (range.length == 0) return true;
  const std::size_t first = splitAt(range.location);
  // Splitting at the end second keeps the first position valid, because it only inserts behind it.
  // For one run of 10 and the range 3-7, the positions are 1 and 2, so just the middle run is
  // edited.
  const std::size_t last = splitAt(range.end());
  for (std::size_t i = first; i < last; ++i)
    edit(runs_[i].attributes);
  coalesce();
  return true;
}

bool AttributedString::setAttributes(const TextAttributes& attributes, Range range) {
  return editRange(range, [&](TextAttributes& current) { current = attributes; });
}

bool AttributedString::addAttributes(const TextAttributes& attributes, Range range) {
  return editRange(range, [&](TextAttributes& current) { current.merge(attributes); });
}

bool AttributedString::removeAttribute(AttributeKey key, Range range) {
  return editRange(range, [&](TextAttributes& current) { current.remove(key); });
}

bool AttributedString::replaceCharacters(Range range, const QString& text) {
  if (!contains(range)) return false;
  // New characters take the attributes of the first one they replace, else of the one
  // before them.
  TextAttributes attributes;
  if (range.length > 0) {
    attributes = attributesAt(range.location);
  } else if (range.location > 0) {
    attributes = attributesAt(range.location - 1);
  } else if (!isEmpty()) {
    // An insertion at the very start takes after the character it pushes back; in an empty text it
    // gets no attributes.
    attributes = attributesAt(0);
  }
  // The result is assembled aside because both outer parts are still read from this text. An empty
  // replacement simply deletes the range.
  AttributedString result = substring(Range{0, range.location});
  result.append(text, attributes);
  result.append(substring(Range{range.end(), length() - range.end()}));
  *this = std::move(result);
  return true;
}

TextAttributes AttributedString::attributesAt(int index, Range* effectiveRange) const {
  if (index < 0 || index >= length()) {
    if (effectiveRange) *effectiveRange = Range{};
    return {};
  }
  auto after = std::upper_bound(runs_.begin(), runs_.end(), index,
                                [](int i, const Run& run) { return i < run.range.location; });
  // A run before the found one exists because the first run starts at 0 and the index is not
  // negative.
  const Run& run = *std::prev(after);
  if (effectiveRange) *effectiveRange = run.range;
  return run.attributes;
}

AttributedString AttributedString::substring(Range range) const {
  AttributedString result;
  if (!contains(range)) return result;
  for (const Run& run : runs_) {
    const int start = std::max(run.range.location, range.location);
    const int end = std::min(run.range.end(), range.end());
    // Runs outside the range give start >= end and are skipped. The append renumbers the rest from
    // 0.
    if (start < end) result.append(text_.mid(start, end - start), run.attributes);
  }
  return result;
}

}  // namespace gfx
