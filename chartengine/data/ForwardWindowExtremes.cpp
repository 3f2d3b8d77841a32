#include "chartengine/data/ForwardWindowExtremes.h"

#include <cmath>
#include <limits>

#include "chartengine/data/EntryColumns.h"

namespace chartengine {
namespace {

// Beyond this many entries a window is scanned: the candidates could take as much memory again
// as the window's own y, and such a window is seldom dragged entry by entry.
constexpr qint64 kLargestWindow = 4096;

}  // namespace

bool ForwardWindowExtremes::moveTo(const EntryColumns& columns, std::uint64_t generation,
                                   qint64 from, qint64 end, qint64 lastFrom, qint64 lastEnd) {
  const bool forward = from >= lastFrom && end >= lastEnd && from < lastEnd;
  if (!forward || end - from > kLargestWindow) {
    generation_ = 0;
    return false;
  }
  if (generation != generation_ || from_ != lastFrom || end_ != lastEnd) {
    least_.clear();
    greatest_.clear();
    generation_ = generation;
    from_ = end_ = from;
  }
  for (qint64 i = end_; i < end; ++i)
    add(columns, i);
  while (!least_.empty() && least_.front() < from)
    least_.pop_front();
  while (!greatest_.empty() && greatest_.front() < from)
    greatest_.pop_front();
  from_ = from;
  end_ = end;

  // A scan from ∓DBL_MAX takes only what lies strictly inside them.
  constexpr double kLargest = std::numeric_limits<double>::max();
  yMin_ = kLargest;
  yMax_ = -kLargest;
  if (!least_.empty() && columns.y(least_.front()) < kLargest) yMin_ = columns.y(least_.front());
  if (!greatest_.empty() && columns.y(greatest_.front()) > -kLargest)
    yMax_ = columns.y(greatest_.front());
  return true;
}

void ForwardWindowExtremes::add(const EntryColumns& columns, qint64 index) {
  const double y = columns.y(index);
  if (std::isnan(y)) return;
  // An equal candidate stays ahead: the first of equal entries is the extreme.
  while (!least_.empty() && columns.y(least_.back()) > y)
    least_.pop_back();
  least_.push_back(index);
  while (!greatest_.empty() && columns.y(greatest_.back()) < y)
    greatest_.pop_back();
  greatest_.push_back(index);
}

}  // namespace chartengine
