/*
 * Supplies the shared styling of data sets and builds removal, colour and text helpers on top of
 * virtual entry operations. The entry operations that need storage end in a fatal error here, so
 * helpers such as removeLast and description work only in a subclass that overrides them. Colour
 * helpers read and write through the virtual list accessors instead of the fields. A copy is made
 * by creating an object of the receiver's class and then passing it through the chain of
 * copySettingsTo overrides.
 */
#include "chartengine/data/ChartBaseDataSet.h"

#include <limits>

#include "chartengine/data/ChartFatal.h"
#include "chartengine/data/ChartUtils.h"
#include "chartengine/data/DefaultValueFormatter.h"
#include "chartengine/data/IChartValueFormatter.h"

namespace chartengine {
namespace {
// Shared by series and value colours. With three colours, index 7 gives 7 % 3 = 1, the second
// colour, and index -4 is raised to 0 and gives the first.
NSUIColor cyclicColor(const std::vector<NSUIColor>& colors, qint64 index) {
  // Must come before the modulo, which would divide by zero on an empty list.
  if (colors.empty()) return nullptr;
  const qint64 position = index < 0 ? 0 : index;
  return colors[static_cast<size_t>(position % static_cast<qint64>(colors.size()))];
}
}  // namespace

std::optional<ChartDataSetRounding> chartDataSetRoundingFromRaw(qint64 raw) {
  // The check precedes the cast so that a raw number outside 0 to 2 becomes an empty result and
  // not an enum value without a name.
  if (raw < 0 || raw > 2) return std::nullopt;
  return static_cast<ChartDataSetRounding>(raw);
}

NSUIColor defaultDataSetColor() {
  return makeNSUIColor(140, 234, 255);
}

// The form size and line width start as NaN, which marks them as not set. NaN compares unequal
// even to itself, so test for it with an isnan check and not with ==.
ChartBaseDataSet::ChartBaseDataSet()
    : valueFont_(chartSystemFont(7.0)),
      formSize_(std::numeric_limits<double>::quiet_NaN()),
      formLineWidth_(std::numeric_limits<double>::quiet_NaN()) {
  // Each list starts with one colour, so colour lookups on a new set find one until the list is
  // emptied.
  colors_.push_back(defaultDataSetColor());
  valueColors_.push_back(makeNSUIColor(0, 0, 0));
}

std::shared_ptr<ChartBaseDataSet> ChartBaseDataSet::create() {
  return std::shared_ptr<ChartBaseDataSet>(new ChartBaseDataSet());
}

std::shared_ptr<ChartBaseDataSet> ChartBaseDataSet::createWithLabel(std::optional<QString> label) {
  auto set = create();
  // Replaces the default label even when the argument is empty, so passing nullopt gives a set
  // without a label, unlike create().
  set->label_ = std::move(label);
  return set;
}

std::shared_ptr<ChartBaseDataSet> ChartBaseDataSet::newInstance() const {
  return create();
}

// Just recomputes the extremes. On a plain ChartBaseDataSet this reaches the fatal calcMinMax
// below.
void ChartBaseDataSet::notifyDataSetChanged() {
  calcMinMax();
}

void ChartBaseDataSet::calcMinMax() {
  chartFatalError("calcMinMax is not implemented in ChartBaseDataSet");
}

void ChartBaseDataSet::calcMinMaxYFromX(double, double) {
  chartFatalError("calcMinMaxY(fromX:, toX:) is not implemented in ChartBaseDataSet");
}

// No return follows the fatal call, here and in the other value-returning stubs, so
// chartFatalError must not come back: running off the end would be undefined behaviour.
double ChartBaseDataSet::yMin() const {
  chartFatalError("yMin is not implemented in ChartBaseDataSet");
}

double ChartBaseDataSet::yMax() const {
  chartFatalError("yMax is not implemented in ChartBaseDataSet");
}

double ChartBaseDataSet::xMin() const {
  chartFatalError("xMin is not implemented in ChartBaseDataSet");
}

double ChartBaseDataSet::xMax() const {
  chartFatalError("xMax is not implemented in ChartBaseDataSet");
}

qint64 ChartBaseDataSet::entryCount() const {
  chartFatalError("entryCount is not implemented in ChartBaseDataSet");
}

ChartDataEntryPtr ChartBaseDataSet::entryForIndex(qint64) const {
  chartFatalError("entryForIndex is not implemented in ChartBaseDataSet");
}

ChartDataEntryPtr ChartBaseDataSet::entryForXValue(double, ChartDataSetRounding) const {
  chartFatalError("entryForXValue(x, rounding) is not implemented in ChartBaseDataSet");
}

ChartDataEntryPtr ChartBaseDataSet::entryForXValue(double) const {
  chartFatalError("entryForXValue(x) is not implemented in ChartBaseDataSet");
}

std::vector<ChartDataEntryPtr> ChartBaseDataSet::entriesForXValue(double) const {
  chartFatalError("entriesForXValue is not implemented in ChartBaseDataSet");
}

qint64 ChartBaseDataSet::entryIndexWithX(double, ChartDataSetRounding) const {
  chartFatalError("entryIndex(x, rounding) is not implemented in ChartBaseDataSet");
}

qint64 ChartBaseDataSet::entryIndexWithEntry(const ChartDataEntryPtr&) const {
  chartFatalError("entryIndex(entry) is not implemented in ChartBaseDataSet");
}

bool ChartBaseDataSet::addEntry(const ChartDataEntryPtr&) {
  chartFatalError("addEntry is not implemented in ChartBaseDataSet");
}

bool ChartBaseDataSet::addEntryOrdered(const ChartDataEntryPtr&) {
  chartFatalError("addEntryOrdered is not implemented in ChartBaseDataSet");
}

bool ChartBaseDataSet::removeEntry(const ChartDataEntryPtr&) {
  chartFatalError("removeEntry is not implemented in ChartBaseDataSet");
}

bool ChartBaseDataSet::contains(const ChartDataEntryPtr&) const {
  chartFatalError("contains is not implemented in ChartBaseDataSet");
}

void ChartBaseDataSet::clear() {
  chartFatalError("clear is not implemented in ChartBaseDataSet");
}

// Looks the entry up and removes it by entry, not by position, so the subclass's removeEntry
// decides what matches. False means that no entry was found or that the removal itself reported
// false.
bool ChartBaseDataSet::removeEntryWithIndex(qint64 index) {
  const auto entry = entryForIndex(index);
  if (!entry) return false;
  return removeEntry(entry);
}

// Removes at most the one entry that entryForXValue picks, even if several share this x.
bool ChartBaseDataSet::removeEntryWithX(double x) {
  const auto entry = entryForXValue(x);
  if (!entry) return false;
  return removeEntry(entry);
}

bool ChartBaseDataSet::removeFirst() {
  // Answers an empty set before index 0 is asked for.
  if (entryCount() <= 0) return false;
  const auto entry = entryForIndex(0);
  if (!entry) return false;
  return removeEntry(entry);
}

bool ChartBaseDataSet::removeLast() {
  if (entryCount() <= 0) return false;
  // With five entries this asks for index 4. The count check above keeps an empty set from asking
  // for index -1.
  const auto entry = entryForIndex(entryCount() - 1);
  if (!entry) return false;
  return removeEntry(entry);
}

NSUIColor ChartBaseDataSet::colorAt(qint64 index) const {
  return cyclicColor(colors(), index);
}

void ChartBaseDataSet::resetColors() {
  setColors(std::vector<NSUIColor>{});
}

// Works on a copy of the list and writes it back through setColors, so an override of that setter
// sees the addition.
void ChartBaseDataSet::addColor(const NSUIColor& color) {
  auto list = colors();
  list.push_back(color);
  setColors(std::move(list));
}

void ChartBaseDataSet::setColor(const NSUIColor& color) {
  // Clears first so that the new colour ends up as the only one. An override of setColors is
  // called twice, first with an empty list.
  setColors(std::vector<NSUIColor>{});
  addColor(color);
}

void ChartBaseDataSet::setColor(const NSUIColor& color, double alpha) {
  setColor(NSUIColorWithAlpha(color, alpha));
}

// Applies the same alpha to each colour and replaces the whole list; an empty input leaves the set
// without colours.
void ChartBaseDataSet::setColors(const std::vector<NSUIColor>& colors, double alpha) {
  std::vector<NSUIColor> list;
  list.reserve(colors.size());
  for (const auto& color : colors)
    list.push_back(NSUIColorWithAlpha(color, alpha));
  setColors(std::move(list));
}

std::shared_ptr<IChartValueFormatter> ChartBaseDataSet::valueFormatter() const {
  // The shared default is returned without being stored, so needsFormatter() stays true until a
  // formatter is set.
  if (needsFormatter()) return ChartUtils::defaultValueFormatter();
  return valueFormatter_;
}

void ChartBaseDataSet::setValueFormatter(std::shared_ptr<IChartValueFormatter> formatter) {
  // Once a formatter is set, passing null cannot bring the default back.
  if (!formatter) return;
  valueFormatter_ = std::move(formatter);
}

NSUIColor ChartBaseDataSet::valueTextColor() const {
  // The list is held in a local because valueColors() returns by value; calling it twice would
  // copy the list twice.
  const auto list = valueColors();
  return list.empty() ? nullptr : list.front();
}

void ChartBaseDataSet::setValueTextColor(const NSUIColor& color) {
  setValueColors(std::vector<NSUIColor>{color});
}

NSUIColor ChartBaseDataSet::valueTextColorAt(qint64 index) const {
  return cyclicColor(valueColors(), index);
}

QString ChartBaseDataSet::description() const {
  // All three values go into one arg call, which substitutes them in a single pass, so a label
  // that contains text such as %3 is kept as it is. A missing label prints as empty text.
  return QStringLiteral("%1, label: %2, %3 entries")
      .arg(className(), label().value_or(QString()), QString::number(entryCount()));
}

QString ChartBaseDataSet::debugDescription() const {
  QString text = description() + QLatin1Char(':');
  const qint64 count = entryCount();
  for (qint64 i = 0; i < count; ++i) {
    // The line break is added before the null check, so a null entry shows as a blank line and the
    // line positions still match the indexes.
    text += QLatin1Char('\n');
    if (const auto entry = entryForIndex(i)) text += entry->description();
  }
  return text;
}

std::shared_ptr<ChartBaseDataSet> ChartBaseDataSet::copyWithZone() const {
  // Both calls are virtual: the first picks the class of the copy and the second fills it, so a
  // subclass that overrides just one of them can lose settings.
  auto copy = newInstance();
  copySettingsTo(*copy);
  return copy;
}

// Carries the two colour lists and the label. Other settings held here, such as the font,
// visibility and axis, keep the new object's defaults unless a subclass override adds them.
void ChartBaseDataSet::copySettingsTo(ChartBaseDataSet& copy) const {
  copy.setColors(colors());
  copy.setValueColors(valueColors());
  copy.setLabel(label());
}

}  // namespace chartengine
