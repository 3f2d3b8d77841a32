#pragma once

#include <cstdint>
#include <limits>
#include <unordered_map>

#include "chartengine/data/ChartBaseDataSet.h"
#include "chartengine/data/EntryColumns.h"
#include "chartengine/data/ForwardWindowExtremes.h"

namespace chartengine {

// A data set of entries kept in ascending x (expected, not enforced), with the least and
// greatest x and y of its entries. Lookups by x are binary searches.
//
// Beside the entries it keeps their values as columns (EntryColumns), which the lookups by x,
// the visible y extremes and the renderers read. They are built on first use after any change:
// the set's own edits, notifyDataSetChanged, and every write of an entry value anywhere
// (EntryRevision). A subclass that edits `values_` itself calls notifyDataSetChanged afterwards,
// as after any change of the entries. Building is not safe while another thread reads the set:
// like the set itself, use it from one thread at a time.
//
// A frame asks for the same visible window several times (the axes' extremes, then each
// renderer's bounds), and the next frame mostly for the same one again. The set remembers its
// last lookup by x rounding down and rounding up, and the y extremes of its last window, for as
// long as the columns they were read from stand: any change that builds the columns again
// forgets them.
//
// A set of this library's own point classes (ChartDataSet, LineChartDataSet) whose entries were
// handed over by nobody else's hands — no other pointer to any of them, each a plain
// ChartDataEntry without user object — keeps them as their columns alone: the entries are made
// again when asked for (entryForIndex and its kin), and then kept, so that an entry asked for
// twice is the same object and a change made to it is seen like any other. A long series then
// costs its columns, not an object and a pointer per entry. Whatever needs every entry as an
// object (values(), edits other than through the entries, copies) makes them all once, and the
// set keeps them as objects from then on. A subclass's set always keeps objects in `values_`.
class ChartDataSet : public ChartBaseDataSet {
 public:
  static std::shared_ptr<ChartDataSet> create();
  static std::shared_ptr<ChartDataSet> createWithLabel(std::optional<QString> label);
  static std::shared_ptr<ChartDataSet> createWithValues(std::vector<ChartDataEntryPtr> values,
                                                        std::optional<QString> label);
  static std::shared_ptr<ChartDataSet> createWithValues(std::vector<ChartDataEntryPtr> values);

  virtual const std::vector<ChartDataEntryPtr>& values() const;
  // Stores the entries in the order given (null ones are dropped), then recomputes the extremes.
  virtual void setValues(std::vector<ChartDataEntryPtr> values);

  void notifyDataSetChanged() override;
  // Leaves the extremes as they are when the set has no entries.
  void calcMinMax() override;
  // The y extremes of the entries from the one found for `fromX` (rounding down) up to, not
  // including, the one found for `toX` (rounding up), read from the y column (no
  // calcMinMaxYWithEntry per entry); read again only when that run or the entries changed.
  void calcMinMaxYFromX(double fromX, double toX) override;
  virtual void calcMinMaxWithEntry(const ChartDataEntryPtr& entry);
  virtual void calcMinMaxXWithEntry(const ChartDataEntryPtr& entry);
  virtual void calcMinMaxYWithEntry(const ChartDataEntryPtr& entry);

  double yMin() const override { return yMin_; }
  double yMax() const override { return yMax_; }
  double xMin() const override { return xMin_; }
  double xMax() const override { return xMax_; }
  qint64 entryCount() const override {
    return lean_ ? columns_.count() : static_cast<qint64>(values_.size());
  }

  // Null for an index outside the entries.
  ChartDataEntryPtr entryForIndex(qint64 index) const override;
  ChartDataEntryPtr entryForXValue(double xValue, ChartDataSetRounding rounding) const override;
  ChartDataEntryPtr entryForXValue(double xValue) const override;
  std::vector<ChartDataEntryPtr> entriesForXValue(double xValue) const override;
  // Ties between neighbours go to the higher index; -1 on an empty set.
  qint64 entryIndexWithX(double xValue, ChartDataSetRounding rounding) const override;
  // By identity.
  qint64 entryIndexWithEntry(const ChartDataEntryPtr& entry) const override;
  // Appends whatever the x. A null entry is refused (false).
  bool addEntry(const ChartDataEntryPtr& entry) override;
  // Inserts by x. A null entry is refused (false).
  bool addEntryOrdered(const ChartDataEntryPtr& entry) override;
  // By identity.
  bool removeEntry(const ChartDataEntryPtr& entry) override;
  bool removeFirst() override;
  bool removeLast() override;
  // By equality of values.
  bool contains(const ChartDataEntryPtr& entry) const override;
  void clear() override;
  const EntryColumns* entryColumns() const override { return &columns(); }

 protected:
  ChartDataSet() = default;
  void initWithLabel(std::optional<QString> label);
  void initWithValues(std::vector<ChartDataEntryPtr> values, std::optional<QString> label);

  QString className() const override { return QStringLiteral("ChartDataSet"); }
  std::shared_ptr<ChartBaseDataSet> newInstance() const override;
  void copySettingsTo(ChartBaseDataSet& copy) const override;

  // The columns of the entries as they are now.
  const EntryColumns& columns() const;
  void markColumnsStale() { columnsStale_ = true; }

  // Every entry, except while the set keeps its entries as columns alone (then empty).
  mutable std::vector<ChartDataEntryPtr> values_;
  double yMax_ = -std::numeric_limits<double>::max();
  double yMin_ = std::numeric_limits<double>::max();
  double xMax_ = -std::numeric_limits<double>::max();
  double xMin_ = std::numeric_limits<double>::max();

 private:
  // What was read from the columns of one build (`generation`; 0 is none).
  struct IndexLookup {
    std::uint64_t generation = 0;
    double x = 0;
    qint64 index = -1;
  };
  struct WindowExtremes {
    std::uint64_t generation = 0;
    qint64 from = 0;
    qint64 end = 0;
    double yMin = 0;
    double yMax = 0;
  };

  // The last window's extremes carried over to the window [from, end), where it moved by a few
  // entries and what a scan of the new window finds is known without one; false where not.
  bool slideWindow(qint64 from, qint64 end);
  // Takes `values` as the set's entries (null ones dropped) and recomputes the extremes.
  void replaceValues(std::vector<ChartDataEntryPtr> values);
  // Keeps the entries as columns alone when that loses nothing (see above).
  void keepColumnsAloneIfOnlyOwner();
  // Makes every entry an object in `values_` (the ones already made stay the same objects).
  void makeEveryEntry() const;

  mutable EntryColumns columns_;
  // Whether the columns are the entries; then `held_` has the entries made so far, by index.
  mutable bool lean_ = false;
  mutable std::unordered_map<qint64, ChartDataEntryPtr> held_;
  mutable bool columnsStale_ = true;
  mutable std::uint64_t columnsRevision_ = 0;
  mutable std::uint64_t columnsGeneration_ = 0;
  mutable IndexLookup lastDown_;
  mutable IndexLookup lastUp_;
  WindowExtremes lastWindow_;
  ForwardWindowExtremes forward_;
};

}  // namespace chartengine
