#pragma once

#include <QtGlobal>
#include <cstdint>
#include <deque>

namespace chartengine {

class EntryColumns;

// The y extremes of a window of entries that moves forward (towards higher indexes) by a few
// entries at a time, as a chart dragged or scrolled towards its latest entries shows it, found
// without reading the whole window again. For each side it keeps the indexes of the entries that
// can still become the window's extreme (the classic sliding-window minimum): an entry leaves the
// candidates once a later entry is beyond it, or once the window has passed it.
//
// The answers are what a scan of the window from ∓DBL_MAX with strict comparisons gives: a NaN is
// never an extreme, and of entries that compare equal (zeros of both signs) the first one is.
class ForwardWindowExtremes {
 public:
  // Moves to the window [from, end) of the columns of build `generation`, when that is the
  // window [lastFrom, lastEnd) of the same build moved forward and overlapping it, and small
  // enough to follow; false when it is not (the caller reads the window otherwise). The first
  // such move reads the whole window, the ones after it only the entries that join it.
  bool moveTo(const EntryColumns& columns, std::uint64_t generation, qint64 from, qint64 end,
              qint64 lastFrom, qint64 lastEnd);

  double yMin() const { return yMin_; }
  double yMax() const { return yMax_; }

 private:
  void add(const EntryColumns& columns, qint64 index);

  std::uint64_t generation_ = 0;  // 0: following none
  qint64 from_ = 0;
  qint64 end_ = 0;
  std::deque<qint64> least_;     // y ascending, ties in index order
  std::deque<qint64> greatest_;  // y descending, ties in index order
  double yMin_ = 0;
  double yMax_ = 0;
};

}  // namespace chartengine
