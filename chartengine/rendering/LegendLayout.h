#pragma once

#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace chartengine {

class LegendEntry;

// The measuring half of a legend: how much room its entries need and, for a horizontal legend,
// where its lines break. Nothing is drawn here.
namespace LegendLayout {

struct Settings {
  bool vertical = false;
  double formSize = 8.0;
  double formToTextSpace = 5.0;
  double stackSpace = 3.0;
  double xEntrySpace = 6.0;
  double yEntrySpace = 0.0;
  bool wordWrapEnabled = true;
  double maxSizePercent = 0.95;
  double xOffset = 5.0;
  double yOffset = 3.0;
};

// What a layout writes. The per-entry lists are reused when they already have one element per
// entry; a vertical layout leaves all three lists as they were.
struct Result {
  double neededWidth = 0;
  double neededHeight = 0;
  double textWidthMax = 0;
  double textHeightMax = 0;
  std::vector<QSizeF> calculatedLabelSizes;
  std::vector<bool> calculatedLabelBreakPoints;
  std::vector<QSizeF> calculatedLineSizes;
};

// The one-line size of a label and the height of a line, in the label font.
struct TextMetrics {
  std::function<QSizeF(const QString&)> measure;
  double lineHeight = 0;
};

using Entries = std::vector<std::shared_ptr<LegendEntry>>;

// The widest label plus the largest form (an entry's own size, else the legend's) plus the
// form-to-text space, by the tallest label.
QSizeF maximumEntrySize(const Entries& entries, double legendFormSize, double formToTextSpace,
                        const TextMetrics& text);

// Lays the entries out for a content area `contentWidth` wide (the limit of a horizontal line is
// its `maxSizePercent`) and writes the result, offsets included.
void calculateDimensions(const Entries& entries, const Settings& settings, const TextMetrics& text,
                         double contentWidth, Result& result);

}  // namespace LegendLayout
}  // namespace chartengine
