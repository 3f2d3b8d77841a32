/*
 * Turns parallel lists of colours and labels into legend entries and back, maps a single position
 * value to alignment settings and back, and has the legend's size worked out. Lists of std::any
 * are first converted by ChartUtils and then take the same path as typed ones. Edits copy the
 * entry list, change the entries and hand the list to setEntries or setExtraEntries.
 * calculateDimensions gathers the current settings for LegendLayout and stores what it returns, so
 * its results reflect the entries, settings and content width at the time of the call.
 */
#include "chartengine/rendering/Legend.h"

#include <algorithm>

#include "chartengine/data/ChartTextAttributes.h"
#include "chartengine/data/ChartUtils.h"
#include "chartengine/rendering/ChartPainting.h"
#include "chartengine/rendering/LegendEntry.h"
#include "chartengine/rendering/LegendLayout.h"
#include "chartengine/viewport/ViewPortHandler.h"

namespace chartengine {
namespace {

using Entries = Legend::Entries;

// Matches transparent black alone: QColor also compares red, green and blue, so white at alpha 0
// is not clear. A null colour is not clear either; applyColor handles it separately.
bool isClearColor(const NSUIColor& color) {
  return color && *color == QColor(Qt::transparent);
}

// Gives an entry a colour and the form the colour implies.
void applyColor(LegendEntry& entry, const NSUIColor& color) {
  entry.setFormColor(color);
  // Null and clear are kept apart as two forms, which lets colorsOf tell them apart again. Any
  // other colour leaves the entry's form as it was.
  if (!color) {
    entry.setForm(LegendForm::none);
  } else if (isClearColor(color)) {
    entry.setForm(LegendForm::empty);
  }
}

Entries entriesFromLists(const std::vector<NSUIColor>& colors,
                         const std::vector<std::optional<QString>>& labels) {
  Entries entries;
  // The shorter list decides: three colours with two labels give two entries, and the third colour
  // is dropped.
  const size_t count = std::min(colors.size(), labels.size());
  entries.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    auto entry = std::make_shared<LegendEntry>();
    entry->setLabel(labels[i]);
    applyColor(*entry, colors[i]);
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::vector<NSUIColor> colorsOf(const Entries& entries) {
  std::vector<NSUIColor> colors;
  colors.reserve(entries.size());
  for (const auto& entry : entries) {
    // The form takes precedence over the stored colour: an entry of form none reads back as null
    // even if it holds a colour. Each entry yields exactly one item, so indices match those of
    // labelsOf.
    switch (entry->form()) {
      case LegendForm::none:
        colors.push_back(nullptr);
        break;
      case LegendForm::empty:
        colors.push_back(makeNSUIColor(QColor(Qt::transparent)));
        break;
      default:
        colors.push_back(entry->formColor());
        break;
    }
  }
  return colors;
}

std::vector<std::optional<QString>> labelsOf(const Entries& entries) {
  std::vector<std::optional<QString>> labels;
  labels.reserve(entries.size());
  for (const auto& entry : entries)
    labels.push_back(entry->label());
  return labels;
}

// Changes the entries at the list's indices, appending default entries where there are none.
template <class Value, class Apply>
void writeAppending(Entries& entries, const std::vector<Value>& values, Apply apply) {
  for (size_t i = 0; i < values.size(); ++i) {
    // One append is enough, as i grows by one at a time. Entries beyond the values stay untouched:
    // five entries and three values remain five, while two entries and three values become three.
    if (i >= entries.size()) entries.push_back(std::make_shared<LegendEntry>());
    apply(*entries[i], values[i]);
  }
}

// Drops the entries beyond the list, then changes those at its indices.
template <class Value, class Apply>
void writeTruncating(Entries& entries, const std::vector<Value>& values, Apply apply) {
  // After this there are no more entries than values, so values[i] below is in range. The list
  // never grows: two entries and three values stay two, and the third value is ignored.
  if (entries.size() > values.size()) entries.resize(values.size());
  for (size_t i = 0; i < entries.size(); ++i)
    apply(*entries[i], values[i]);
}

void applyLabel(LegendEntry& entry, const std::optional<QString>& label) {
  entry.setLabel(label);
}

LegendLayout::TextMetrics metricsFor(const NSUIFont& font) {
  ChartTextAttributes attributes;
  attributes.font = font;
  // The attributes are captured by copy because the returned metrics are used after this function
  // has ended.
  return {[attributes](const QString& text) { return ChartUtils::sizeOfText(text, attributes); },
          ChartPainting::lineHeight(font)};
}

}  // namespace

Legend::Legend() : font_(chartSystemFont(10.0)), textColor_(makeNSUIColor(0, 0, 0)) {
  // These calls replace the distances set by the component base, which starts with 5 for both, so
  // a default legend ends up with a vertical offset of 3.
  setXOffset(5.0);
  setYOffset(3.0);
}

// Sets the same font and text colour as the default constructor but does not run it, so the
// offsets are not assigned here. The list constructors delegate to this one.
Legend::Legend(Entries entries)
    : entries_(std::move(entries)),
      font_(chartSystemFont(10.0)),
      textColor_(makeNSUIColor(0, 0, 0)) {}

Legend::Legend(const std::vector<NSUIColor>& colors,
               const std::vector<std::optional<QString>>& labels)
    : Legend(entriesFromLists(colors, labels)) {}

Legend::Legend(const std::vector<std::any>& colors, const std::vector<std::any>& labels)
    : Legend(ChartUtils::colorsFromObjectList(colors), ChartUtils::labelsFromObjectList(labels)) {}

void Legend::setCustom(Entries entries) {
  setEntries(std::move(entries));
  // The other setCustom overload and setCustomObjc end up here, so they mark the legend as custom
  // too. setColors and setLabels hand their lists to setEntries without setting this flag
  // themselves.
  isLegendCustom_ = true;
}

void Legend::setCustom(const std::vector<NSUIColor>& colors,
                       const std::vector<std::optional<QString>>& labels) {
  setCustom(entriesFromLists(colors, labels));
}

void Legend::setCustomObjc(const std::vector<std::any>& colors,
                           const std::vector<std::any>& labels) {
  setCustom(ChartUtils::colorsFromObjectList(colors), ChartUtils::labelsFromObjectList(labels));
}

void Legend::setExtra(const std::vector<NSUIColor>& colors,
                      const std::vector<std::optional<QString>>& labels) {
  // Replaces the extra entries as a whole and, unlike setCustom, leaves isLegendCustom_ alone.
  setExtraEntries(entriesFromLists(colors, labels));
}

void Legend::setExtraObjc(const std::vector<std::any>& colors,
                          const std::vector<std::any>& labels) {
  setExtra(ChartUtils::colorsFromObjectList(colors), ChartUtils::labelsFromObjectList(labels));
}

std::optional<QString> Legend::getLabel(qint64 index) const {
  const Entries& list = entries();
  // Checked while still signed: a negative index cast to size_t would become a huge one. A caller
  // cannot tell an index out of range from an entry without a label, as both give nullopt.
  if (index < 0 || index >= static_cast<qint64>(list.size())) return std::nullopt;
  return list[static_cast<size_t>(index)]->label();
}

std::vector<NSUIColor> Legend::colors() const {
  return colorsOf(entries());
}

void Legend::setColors(const std::vector<NSUIColor>& colors) {
  // The copy holds the same shared entries, so existing ones are changed in place and whoever else
  // holds them sees the new colours. Only appended entries are new objects.
  Entries list = entries();
  writeAppending(list, colors, applyColor);
  setEntries(std::move(list));
}

std::vector<std::optional<QString>> Legend::labels() const {
  return labelsOf(entries());
}

void Legend::setLabels(const std::vector<std::optional<QString>>& labels) {
  Entries list = entries();
  writeAppending(list, labels, applyLabel);
  setEntries(std::move(list));
}

std::vector<NSUIColor> Legend::extraColors() const {
  return colorsOf(extraEntries());
}

void Legend::setExtraColors(const std::vector<NSUIColor>& colors) {
  Entries list = extraEntries();
  // Unlike setColors, a shorter list removes entries: three extra entries and two colours leave
  // two, and an empty list removes them all.
  writeTruncating(list, colors, applyColor);
  setExtraEntries(std::move(list));
}

std::vector<std::optional<QString>> Legend::extraLabels() const {
  return labelsOf(extraEntries());
}

void Legend::setExtraLabels(const std::vector<std::optional<QString>>& labels) {
  Entries list = extraEntries();
  // Follows the rule of setExtraColors, so setting labels can also drop extra entries together
  // with their colours.
  writeTruncating(list, labels, applyLabel);
  setExtraEntries(std::move(list));
}

std::vector<std::any> Legend::colorsObjc() const {
  return ChartUtils::colorsToObjectList(colors());
}

void Legend::setColorsObjc(const std::vector<std::any>& colors) {
  setColors(ChartUtils::colorsFromObjectList(colors));
}

std::vector<std::any> Legend::labelsObjc() const {
  return ChartUtils::labelsToObjectList(labels());
}

void Legend::setLabelsObjc(const std::vector<std::any>& labels) {
  setLabels(ChartUtils::labelsFromObjectList(labels));
}

std::vector<std::any> Legend::extraColorsObjc() const {
  return ChartUtils::colorsToObjectList(extraColors());
}

std::vector<std::any> Legend::extraLabelsObjc() const {
  return ChartUtils::labelsToObjectList(extraLabels());
}

// Derives the position from orientation, alignments and drawInside, none of which it changes. Each
// combination that setPosition writes maps back to its own position; others fall to a near one, so
// a vertical legend at the left and bottom reads as leftTop.
Legend::Position Legend::position() const {
  const Orientation orientationValue = orientation();
  const HorizontalAlignment horizontal = horizontalAlignment();
  const VerticalAlignment vertical = verticalAlignment();
  if (orientationValue == Orientation::vertical && horizontal == HorizontalAlignment::center &&
      vertical == VerticalAlignment::center) {
    return Position::center;
  }
  if (orientationValue == Orientation::horizontal) {
    // A horizontal legend is either at the top or counts as bottom, so a centred vertical
    // alignment reads as bottom. drawInside plays no part here.
    const bool top = vertical == VerticalAlignment::top;
    switch (horizontal) {
      case HorizontalAlignment::left:
        return top ? Position::topLeft : Position::bottomLeft;
      case HorizontalAlignment::right:
        return top ? Position::topRight : Position::bottomRight;
      default:
        return top ? Position::topCenter : Position::bottomCenter;
    }
  }
  // Inside matters only at the top: a vertical legend centred at the left reads as leftCenter
  // whether or not it is drawn inside.
  const bool topInside = vertical == VerticalAlignment::top && drawInside();
  if (horizontal == HorizontalAlignment::left) {
    if (topInside) return Position::leftTopInside;
    return vertical == VerticalAlignment::center ? Position::leftCenter : Position::leftTop;
  }
  // Whatever is not left counts as right from here on, including a centred horizontal alignment at
  // the top.
  if (topInside) return Position::rightTopInside;
  return vertical == VerticalAlignment::center ? Position::rightCenter : Position::rightTop;
}

void Legend::setPosition(Position position) {
  using H = HorizontalAlignment;
  using V = VerticalAlignment;
  using O = Orientation;
  struct Placement {
    H horizontal;
    V vertical;
    O orientation;
    bool inside;
  };
  // This is the placement of leftTop, and it stays in force for a value that matches no case.
  Placement placement{H::left, V::top, O::vertical, false};
  switch (position) {
    case Position::rightTop:
      placement = {H::right, V::top, O::vertical, false};
      break;
    case Position::rightCenter:
      placement = {H::right, V::center, O::vertical, false};
      break;
    case Position::rightTopInside:
      placement = {H::right, V::top, O::vertical, true};
      break;
    case Position::leftTop:
      placement = {H::left, V::top, O::vertical, false};
      break;
    case Position::leftCenter:
      placement = {H::left, V::center, O::vertical, false};
      break;
    case Position::leftTopInside:
      placement = {H::left, V::top, O::vertical, true};
      break;
    case Position::bottomLeft:
      placement = {H::left, V::bottom, O::horizontal, false};
      break;
    case Position::bottomRight:
      placement = {H::right, V::bottom, O::horizontal, false};
      break;
    case Position::bottomCenter:
      placement = {H::center, V::bottom, O::horizontal, false};
      break;
    case Position::topLeft:
      placement = {H::left, V::top, O::horizontal, false};
      break;
    case Position::topRight:
      placement = {H::right, V::top, O::horizontal, false};
      break;
    case Position::topCenter:
      placement = {H::center, V::top, O::horizontal, false};
      break;
    case Position::center:
      placement = {H::center, V::center, O::vertical, false};
      break;
  }
  // All four are written for every position, so nothing of the earlier placement survives: going
  // from rightTopInside to bottomLeft also turns drawInside off.
  setHorizontalAlignment(placement.horizontal);
  setVerticalAlignment(placement.vertical);
  setOrientation(placement.orientation);
  setDrawInside(placement.inside);
}

void Legend::setPositionRaw(qint64 raw) {
  // The range is checked before the cast, so -1 and 13 both give leftTop instead of an enum value
  // without a meaning.
  setPosition(raw >= 0 && raw <= 12 ? static_cast<Position>(raw) : Position::leftTop);
}

QSizeF Legend::getMaximumEntrySize(const NSUIFont& font) const {
  // Measured afresh on each call from the current entries and form settings; nothing is stored.
  return LegendLayout::maximumEntrySize(entries(), formSize(), formToTextSpace(), metricsFor(font));
}

void Legend::calculateDimensions(const NSUIFont& labelFont,
                                 const ViewPortHandler& viewPortHandler) {
  LegendLayout::Settings settings;
  // The layout knows only vertical or not, so any other orientation is laid out as horizontal.
  settings.vertical = orientation() == Orientation::vertical;
  settings.formSize = formSize();
  settings.formToTextSpace = formToTextSpace();
  settings.stackSpace = stackSpace();
  settings.xEntrySpace = xEntrySpace();
  settings.yEntrySpace = yEntrySpace();
  settings.wordWrapEnabled = wordWrapEnabled();
  settings.maxSizePercent = maxSizePercent();
  settings.xOffset = xOffset();
  settings.yOffset = yOffset();

  LegendLayout::Result result;
  // The earlier lists are lent to the layout, which leaves the members without their contents
  // until they are moved back below. What the layout does not touch therefore returns as it was,
  // and list storage can be reused.
  result.calculatedLabelSizes = std::move(calculatedLabelSizes_);
  result.calculatedLabelBreakPoints = std::move(calculatedLabelBreakPoints_);
  result.calculatedLineSizes = std::move(calculatedLineSizes_);
  // Text is measured in the font passed in, not in the legend's own font_, so a caller who wants
  // the two to agree has to pass that font.
  LegendLayout::calculateDimensions(entries(), settings, metricsFor(labelFont),
                                    viewPortHandler.contentWidth(), result);
  calculatedLabelSizes_ = std::move(result.calculatedLabelSizes);
  calculatedLabelBreakPoints_ = std::move(result.calculatedLabelBreakPoints);
  calculatedLineSizes_ = std::move(result.calculatedLineSizes);
  // The totals go through their setters, while the three lists are moved straight into the
  // members.
  setTextWidthMax(result.textWidthMax);
  setTextHeightMax(result.textHeightMax);
  setNeededWidth(result.neededWidth);
  setNeededHeight(result.neededHeight);
}

}  // namespace chartengine
