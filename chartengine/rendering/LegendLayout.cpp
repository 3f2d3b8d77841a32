/*
 * Works out the room a legend needs from its entries and a text measuring function.
 * calculateDimensions first takes the largest entry size, then runs one of two passes: the
 * vertical one puts labels on lines of their own, the horizontal one fills lines up to a limit and
 * records where they break. Both treat an entry without a label as a form that waits for the next
 * labelled one. The offsets are added last. Entry pointers are dereferenced unchecked, so none may
 * be null.
 */
#include "chartengine/rendering/LegendLayout.h"

#include <algorithm>
#include <cmath>

#include "chartengine/rendering/LegendEntry.h"

namespace chartengine {
namespace LegendLayout {

namespace {

double formSizeOf(const LegendEntry& entry, double legendFormSize) {
  const double own = entry.formSize();
  return std::isnan(own) ? legendFormSize : own;
}

void verticalPass(const Entries& entries, const Settings& settings, const TextMetrics& text,
                  Result& result) {
  const double lineStep = text.lineHeight + settings.yEntrySpace;
  const size_t count = entries.size();
  double widest = 0;
  double height = 0;
  double width = 0;
  bool stacked = false;  // the previous entry had no label
  for (size_t i = 0; i < count; ++i) {
    const LegendEntry& entry = *entries[i];
    const bool drawingForm = entry.form() != LegendForm::none;
    const double formSize = formSizeOf(entry, settings.formSize);
    const bool last = i + 1 == count;
    if (!stacked) width = 0;
    if (drawingForm) {
      if (stacked) width += settings.stackSpace;
      width += formSize;
    }
    if (const auto label = entry.label()) {
      const double labelWidth = text.measure(*label).width();
      if (drawingForm && !stacked) {
        width += settings.formToTextSpace;
      } else if (stacked) {
        // A label that closes a run of stacked forms goes on the line below them, so the run's
        // width is recorded and the width restarts at 0 for the label.
        widest = std::max(widest, width);
        height += lineStep;
        width = 0;
      }
      stacked = false;
      width += labelWidth;
      if (!last) height += lineStep;
    } else {
      stacked = true;
      // The form counts once more here, also when it was counted above or is not drawn.
      width += formSize;
      if (!last) width += settings.stackSpace;
    }
    widest = std::max(widest, width);
  }
  result.neededWidth = widest;
  result.neededHeight = height;
}

void horizontalPass(const Entries& entries, const Settings& settings, const TextMetrics& text,
                    double contentWidth, Result& result) {
  const size_t count = entries.size();
  const double limit = contentWidth * settings.maxSizePercent;
  if (result.calculatedLabelSizes.size() != count) {
    result.calculatedLabelSizes.assign(count, QSizeF(0, 0));
  }
  if (result.calculatedLabelBreakPoints.size() != count) {
    result.calculatedLabelBreakPoints.assign(count, false);
  }
  result.calculatedLineSizes.clear();

  double widestLine = 0;
  double lineWidth = 0;
  double required = 0;  // the unit being built: a labelled entry and the forms stacked before it
  qint64 runStart = -1;
  for (size_t i = 0; i < count; ++i) {
    const LegendEntry& entry = *entries[i];
    const bool drawingForm = entry.form() != LegendForm::none;
    const bool last = i + 1 == count;
    // The list may be reused from an earlier layout, so each flag is cleared before this pass can
    // set it.
    result.calculatedLabelBreakPoints[i] = false;
    if (runStart == -1) {
      required = 0;
    } else {
      required += settings.stackSpace;
    }
    const auto label = entry.label();
    if (label) {
      const QSizeF size = text.measure(*label);
      result.calculatedLabelSizes[i] = size;
      if (drawingForm) required += settings.formToTextSpace + settings.formSize;
      required += size.width();
    } else {
      result.calculatedLabelSizes[i] = QSizeF(0, 0);
      if (drawingForm) required += settings.formSize;
      if (runStart == -1) runStart = static_cast<qint64>(i);
    }

    if (label || last) {
      const double spacing = lineWidth == 0 ? 0 : settings.xEntrySpace;
      // A unit wider than the limit still goes on an empty line, since lineWidth 0 never wraps.
      // With limit 95, spacing 6 and units of 43, the first two make 43 + 6 + 43 = 92; the third
      // needs 49 where 3 are left, so it starts a new line.
      if (settings.wordWrapEnabled && lineWidth != 0 && limit - lineWidth < spacing + required) {
        result.calculatedLineSizes.emplace_back(lineWidth, text.lineHeight);
        widestLine = std::max(widestLine, lineWidth);
        // The break goes before the first form of the run, so that stacked forms move to the new
        // line together with their label.
        const size_t breakAt = runStart >= 0 ? static_cast<size_t>(runStart) : i;
        result.calculatedLabelBreakPoints[breakAt] = true;
        lineWidth = required;
      } else {
        lineWidth += spacing + required;
      }
      if (last) {
        result.calculatedLineSizes.emplace_back(lineWidth, text.lineHeight);
        widestLine = std::max(widestLine, lineWidth);
      }
    }
    if (label) runStart = -1;
  }

  // Only the gaps between lines count, hence lines - 1; without entries there are no lines and the
  // height is 0.
  const double lines = static_cast<double>(result.calculatedLineSizes.size());
  result.neededWidth = widestLine;
  result.neededHeight =
      lines > 0 ? text.lineHeight * lines + settings.yEntrySpace * (lines - 1) : 0.0;
}

}  // namespace

QSizeF maximumEntrySize(const Entries& entries, double legendFormSize, double formToTextSpace,
                        const TextMetrics& text) {
  double labelWidth = 0;
  double labelHeight = 0;
  double largestForm = 0;
  // The maxima are taken separately and may come from different entries: labels 30 and 20 wide
  // with forms of 8 and 12 and a space of 5 give 30 + 12 + 5 = 47.
  for (const auto& entry : entries) {
    largestForm = std::max(largestForm, formSizeOf(*entry, legendFormSize));
    if (const auto label = entry->label()) {
      const QSizeF size = text.measure(*label);
      labelWidth = std::max(labelWidth, size.width());
      labelHeight = std::max(labelHeight, size.height());
    }
  }
  return QSizeF(labelWidth + largestForm + formToTextSpace, labelHeight);
}

void calculateDimensions(const Entries& entries, const Settings& settings, const TextMetrics& text,
                         double contentWidth, Result& result) {
  const QSizeF maximum =
      maximumEntrySize(entries, settings.formSize, settings.formToTextSpace, text);
  result.textWidthMax = maximum.width();
  result.textHeightMax = maximum.height();
  if (settings.vertical) {
    verticalPass(entries, settings, text, result);
  } else {
    horizontalPass(entries, settings, text, contentWidth, result);
  }
  // Both passes assign these two fields afresh, so adding the offsets here does not pile up when
  // the same Result is used again.
  result.neededWidth += settings.xOffset;
  result.neededHeight += settings.yOffset;
}

}  // namespace LegendLayout
}  // namespace chartengine
