/*
 * Builds the legend's entries from the chart's data sets and paints them. computeLegend collects
 * the entries, stores them in the legend and has it lay itself out; renderLegend then reads those
 * stored entries, sizes and break points, so computeLegend has to run first and again after the
 * data changes. For painting, startX picks the horizontal start, and one of two routines moves a
 * pen from entry to entry, calling drawForm and drawLabel. The legend object is the state shared
 * between the two steps.
 */
#include "chartengine/rendering/LegendRenderer.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "chartengine/data/ChartData.h"
#include "chartengine/data/ChartTextAttributes.h"
#include "chartengine/data/ChartUtils.h"
#include "chartengine/data/ICandleChartDataSet.h"
#include "chartengine/rendering/ChartPainting.h"
#include "chartengine/rendering/IBarChartDataSet.h"
#include "chartengine/rendering/IPieChartDataSet.h"
#include "chartengine/rendering/Legend.h"
#include "chartengine/rendering/LegendEntry.h"
#include "chartengine/rendering/PieChartDataEntry.h"
#include "chartengine/viewport/ViewPortHandler.h"

namespace chartengine {
namespace {

using Entries = Legend::Entries;

// Settles a numeric form setting: NaN marks a value the entry leaves to the legend, while 0 is a
// real value and is kept.
double orLegend(double own, double legendValue) {
  return std::isnan(own) ? legendValue : own;
}

// A new entry with the data set's form settings.
std::shared_ptr<LegendEntry> formEntry(const IChartDataSet& set, std::optional<QString> label,
                                       NSUIColor color) {
  return std::make_shared<LegendEntry>(std::move(label), set.form(), set.formSize(),
                                       set.formLineWidth(), set.formLineDashPhase(),
                                       set.formLineDashLengths(), std::move(color));
}

// An entry that only closes the run of forms before it with a label.
std::shared_ptr<LegendEntry> labelEntry(const QString& label) {
  return std::make_shared<LegendEntry>(label, LegendForm::none, NAN, NAN, 0.0, std::nullopt,
                                       nullptr);
}

// Appends the entries for one data set. The kinds are tested in turn and the first match returns,
// so a set falls through to the plain colour run at the end only if it is no stacked bar set, no
// pie set and no candle set with a decreasing colour.
void appendEntriesOf(const IChartDataSet& set, Entries& entries) {
  const std::vector<NSUIColor> colors = set.colors();
  const qint64 colorCount = static_cast<qint64>(colors.size());
  const qint64 entryCount = set.entryCount();

  if (const auto* bar = dynamic_cast<const IBarChartDataSet*>(&set); bar && bar->isStacked()) {
    const std::vector<QString> stackLabels = bar->stackLabels();
    // Taking the smaller count keeps the colour index in range; stack parts beyond the last colour
    // get no entry.
    const qint64 count = std::min(colorCount, bar->stackSize());
    for (qint64 j = 0; j < count; ++j) {
      std::optional<QString> label;
      // Labels repeat when there are fewer of them than stack parts: two labels over three parts
      // give labels 0, 1, 0. With no stack labels the forms stay unlabelled and become one run
      // closed by the set's label.
      if (!stackLabels.empty()) label = stackLabels[static_cast<size_t>(j) % stackLabels.size()];
      entries.push_back(formEntry(set, label, colors[static_cast<size_t>(j)]));
    }
    if (const auto label = set.label()) entries.push_back(labelEntry(*label));
    return;
  }

  if (dynamic_cast<const IPieChartDataSet*>(&set)) {
    // One entry per slice, but slices beyond the number of colours are left out of the legend.
    const qint64 count = std::min(entryCount, colorCount);
    for (qint64 j = 0; j < count; ++j) {
      // An entry that is not a pie entry casts to null and yields a form without a label.
      const auto slice = std::dynamic_pointer_cast<PieChartDataEntry>(set.entryForIndex(j));
      entries.push_back(
          formEntry(set, slice ? slice->label() : std::nullopt, colors[static_cast<size_t>(j)]));
    }
    if (const auto label = set.label()) entries.push_back(labelEntry(*label));
    return;
  }

  // The two colours become a pair of forms: the decreasing one has no label, so it stacks beside
  // the increasing one, which carries the set's label.
  if (const auto* candle = dynamic_cast<const ICandleChartDataSet*>(&set);
      candle && candle->decreasingColor()) {
    entries.push_back(formEntry(set, std::nullopt, candle->decreasingColor()));
    entries.push_back(formEntry(set, set.label(), candle->increasingColor()));
    return;
  }

  // Three colours and ten values give three forms with the label on the third; five colours and
  // two values give two forms with the label on the second. A set with no colours or no values
  // adds nothing.
  const qint64 count = std::min(colorCount, entryCount);
  for (qint64 j = 0; j < count; ++j) {
    // A set of several colours is a run of forms closed by the set's label.
    const bool lastOfRun = !(j < colorCount - 1 && j < entryCount - 1);
    entries.push_back(
        formEntry(set, lastOfRun ? set.label() : std::nullopt, colors[static_cast<size_t>(j)]));
  }
}

QSizeF labelSize(const QString& label, const NSUIFont& font) {
  ChartTextAttributes attributes;
  attributes.font = font;
  return ChartUtils::sizeOfText(label, attributes);
}

}  // namespace

LegendRenderer::LegendRenderer(std::shared_ptr<ViewPortHandler> viewPortHandler,
                               std::shared_ptr<Legend> legend)
    : Renderer(std::move(viewPortHandler)), legend_(std::move(legend)) {}

// Refreshes the entries and the layout. Custom entries are kept as they are but still measured;
// without data, the list is rebuilt from the extra entries alone. Does nothing if the legend or
// the viewport handler is missing.
void LegendRenderer::computeLegend(const std::shared_ptr<ChartData>& data) {
  const auto currentLegend = legend();
  const auto handler = viewPortHandler();
  if (!currentLegend || !handler) return;
  if (!currentLegend->isLegendCustom()) {
    Entries entries;
    if (data) {
      const qint64 count = data->dataSetCount();
      for (qint64 i = 0; i < count; ++i) {
        if (const auto set = data->getDataSetByIndex(i)) appendEntriesOf(*set, entries);
      }
    }
    const Entries& extra = currentLegend->extraEntries();
    // Only the pointers are copied, so the extra entries are the same objects in both lists, and a
    // change made through one list shows in the other.
    entries.insert(entries.end(), extra.begin(), extra.end());
    currentLegend->setEntries(std::move(entries));
  }
  // This has to follow setEntries, because the label sizes and break points are matched to entries
  // by index.
  currentLegend->calculateDimensions(currentLegend->font(), *handler);
}

// Gives the x at which the pen starts: the legend's left edge when reading left to right, its
// right edge otherwise. A horizontal legend is placed against the content area, a vertical one
// against the whole chart. With contentLeft 40, xOffset 5 and neededWidth 97, a left-aligned
// horizontal legend starts at 45, or at 142 for right to left. The handler is not checked here;
// renderLegend does that before calling.
double LegendRenderer::startX(const Legend& legend) const {
  const auto handler = viewPortHandler();
  const bool leftToRight = legend.direction() == Legend::Direction::leftToRight;
  const bool horizontal = legend.orientation() == Legend::Orientation::horizontal;
  const double xOffset = legend.xOffset();
  const double neededWidth = legend.neededWidth();
  const double chartWidth = handler->chartWidth();
  switch (legend.horizontalAlignment()) {
    case Legend::HorizontalAlignment::left: {
      const double start = horizontal ? handler->contentLeft() + xOffset : xOffset;
      return leftToRight ? start : start + neededWidth;
    }
    case Legend::HorizontalAlignment::right: {
      const double end = horizontal ? handler->contentRight() - xOffset : chartWidth - xOffset;
      return leftToRight ? end - neededWidth : end;
    }
    case Legend::HorizontalAlignment::center:
      break;
  }
  // For a centred horizontal legend this is the middle and not an edge, since each line has its
  // own width; renderHorizontal shifts every line back by half of it.
  if (horizontal) {
    const double middle = handler->contentLeft() + handler->contentWidth() / 2;
    return leftToRight ? middle + xOffset : middle - xOffset;
  }
  // The x offset counts twice here: once for the centre, once for the legend's half width.
  return leftToRight ? chartWidth / 2 + xOffset + (xOffset - neededWidth / 2)
                     : chartWidth / 2 - xOffset + (neededWidth / 2 - xOffset);
}

void LegendRenderer::renderLegend(QPainter* context) {
  const auto currentLegend = legend();
  if (!context || !currentLegend || !viewPortHandler() || !currentLegend->isEnabled()) return;
  const double start = startX(*currentLegend);
  if (currentLegend->orientation() == Legend::Orientation::horizontal) {
    renderHorizontal(context, *currentLegend, start);
  } else {
    renderVertical(context, *currentLegend, start);
  }
}

void LegendRenderer::renderVertical(QPainter* context, const Legend& legend, double startX) {
  const auto handler = viewPortHandler();
  const NSUIFont font = legend.font();
  const NSUIColor textColor = legend.textColor();
  const bool leftToRight = legend.direction() == Legend::Direction::leftToRight;
  const double lineHeight = ChartPainting::lineHeight(font);
  const double formMid = lineHeight / 2;
  const double lineStep = lineHeight + legend.yEntrySpace();
  const double neededHeight = legend.neededHeight();
  // A centred legend is placed against the chart's top and bottom edges, while one at the side
  // lines up with the content area.
  const bool centred = legend.horizontalAlignment() == Legend::HorizontalAlignment::center;

  double penY = 0;
  switch (legend.verticalAlignment()) {
    case Legend::VerticalAlignment::top:
      penY = legend.yOffset() + (centred ? 0.0 : handler->contentTop());
      break;
    case Legend::VerticalAlignment::bottom:
      penY = (centred ? handler->chartHeight() : handler->contentBottom()) -
             (legend.yOffset() + neededHeight);
      break;
    case Legend::VerticalAlignment::center:
      penY = handler->chartHeight() / 2 - neededHeight / 2 + legend.yOffset();
      break;
  }

  const Entries& entries = legend.entries();
  // Distance of the next stacked form from startX. With forms of 8 and a stack space of 3, forms
  // read left to right start at 0, 11 and 22.
  double stackOffset = 0;
  bool stackSeen = false;
  for (size_t i = 0; i < entries.size(); ++i) {
    const LegendEntry& entry = *entries[i];
    const bool last = i + 1 == entries.size();
    const bool drawsForm = entry.form() != LegendForm::none;
    const double formSize = orLegend(entry.formSize(), legend.formSize());
    double penX = startX;
    if (drawsForm) {
      penX = leftToRight ? penX + stackOffset : penX - (formSize - stackOffset);
      // drawForm takes the vertical middle of the form, drawLabel the top of the text, so half a
      // line height is added here only.
      drawForm(context, penX, penY + formMid, entry, legend);
      if (leftToRight) penX += formSize;
    }
    if (const auto label = entry.label()) {
      if (drawsForm && !stackSeen) {
        penX += leftToRight ? legend.formToTextSpace() : -legend.formToTextSpace();
      } else if (stackSeen) {
        // The label closing a stack returns to startX and, with the line step below, lands under
        // the forms, which matches the extra line the vertical layout pass counts.
        penX = startX;
      }
      // drawLabel expects the left edge, so right to left the pen first moves back by the text
      // width. It is measured here because a vertical layout does not fill the stored label sizes.
      if (!leftToRight) penX -= labelSize(*label, font).width();
      if (stackSeen) penY += lineStep;
      drawLabel(context, penX, penY, *label, font, textColor);
      if (!last) {
        penY += lineStep;
        stackOffset = 0;
      }
    } else if (!last) {
      stackOffset += formSize + legend.stackSpace();
      stackSeen = true;
    }
  }
}

void LegendRenderer::renderHorizontal(QPainter* context, const Legend& legend, double startX) {
  const auto handler = viewPortHandler();
  const NSUIFont font = legend.font();
  const NSUIColor textColor = legend.textColor();
  const bool leftToRight = legend.direction() == Legend::Direction::leftToRight;
  // The sign lets the same spacing steps move the pen right or left, according to the reading
  // direction.
  const double direction = leftToRight ? 1.0 : -1.0;
  const double lineHeight = ChartPainting::lineHeight(font);
  const double formMid = lineHeight / 2;
  const double neededHeight = legend.neededHeight();
  const bool centred = legend.horizontalAlignment() == Legend::HorizontalAlignment::center;

  // penY is the top of the first line, measured against the whole chart's height. At the bottom, a
  // height of 400, an offset of 3 and a needed height of 27 give 370.
  double penY = 0;
  switch (legend.verticalAlignment()) {
    case Legend::VerticalAlignment::top:
      penY = legend.yOffset();
      break;
    case Legend::VerticalAlignment::center:
      penY = legend.yOffset() + (handler->chartHeight() - neededHeight) / 2;
      break;
    case Legend::VerticalAlignment::bottom:
      penY = handler->chartHeight() - legend.yOffset() - neededHeight;
      break;
  }

  const Entries& entries = legend.entries();
  const std::vector<QSizeF>& labelSizes = legend.calculatedLabelSizes();
  const std::vector<bool>& breakPoints = legend.calculatedLabelBreakPoints();
  const std::vector<QSizeF>& lineSizes = legend.calculatedLineSizes();
  double penX = startX;
  size_t lineNumber = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    const LegendEntry& entry = *entries[i];
    // A break applies before the entry it is stored for. The size check covers entries that were
    // replaced after the last layout, when the list may be shorter.
    if (i < breakPoints.size() && breakPoints[i]) {
      penX = startX;
      penY += lineHeight + legend.yEntrySpace();
    }
    if (centred && penX == startX && lineNumber < lineSizes.size()) {
      penX -= direction * lineSizes[lineNumber].width() / 2;
      ++lineNumber;
    }
    const bool drawsForm = entry.form() != LegendForm::none;
    const double formSize = orLegend(entry.formSize(), legend.formSize());
    if (drawsForm) {
      // The form's rectangle is given by its left edge, so right to left the pen moves before
      // drawing, and left to right after it.
      if (!leftToRight) penX -= formSize;
      drawForm(context, penX, penY + formMid, entry, legend);
      if (leftToRight) penX += formSize;
    }
    if (const auto label = entry.label()) {
      if (drawsForm) penX += direction * legend.formToTextSpace();
      // Entries changed since the last layout are measured here.
      const double width =
          i < labelSizes.size() ? labelSizes[i].width() : labelSize(*label, font).width();
      if (!leftToRight) penX -= width;
      drawLabel(context, penX, penY, *label, font, textColor);
      if (leftToRight) penX += width;
      penX += direction * legend.xEntrySpace();
    } else {
      // Without a label only the small stack space follows, which keeps the run's forms close
      // together until a label adds the full entry space.
      penX += direction * legend.stackSpace();
    }
  }
}

// Draws one form with its left edge at x and its vertical middle at y. The pen is moved by the
// caller, so a form skipped here for lack of a visible colour still takes up its room.
void LegendRenderer::drawForm(QPainter* context, double x, double y, const LegendEntry& entry,
                              const Legend& legend) {
  const NSUIColor color = entry.formColor();
  if (!context || !color || *color == QColor(Qt::transparent)) return;
  // An entry's default form defers to the legend's; if that is default as well, the switch draws a
  // circle.
  const LegendForm form = entry.form() == LegendForm::default_ ? legend.form() : entry.form();
  const double formSize = orLegend(entry.formSize(), legend.formSize());
  // The box is centred on y: for a size of 8 it runs from y - 4 to y + 4. The circle is the
  // ellipse inscribed in this same box.
  const QRectF square(x, y - formSize / 2, formSize, formSize);

  ChartPainting::SavedState saved(*context);
  switch (form) {
    case LegendForm::square:
      context->fillRect(square, *color);
      break;
    case LegendForm::circle:
    case LegendForm::default_: {
      QPainterPath circle;
      circle.addEllipse(square);
      context->fillPath(circle, *color);
      break;
    }
    case LegendForm::line: {
      // Dash lengths are optional and not NaN-marked, so an entry's list replaces the legend's
      // whenever it is present, even if it is empty.
      const auto lengths =
          entry.formLineDashLengths() ? entry.formLineDashLengths() : legend.formLineDashLengths();
      ChartPainting::setStrokeColor(*context, color);
      ChartPainting::setLineWidth(*context,
                                  orLegend(entry.formLineWidth(), legend.formLineWidth()));
      ChartPainting::setLineDash(
          *context, orLegend(entry.formLineDashPhase(), legend.formLineDashPhase()), lengths);
      // The two points are a member buffer overwritten for each line form, so its contents matter
      // only until the stroke call below.
      formLineSegmentsBuffer_[0] = QPointF(x, y);
      formLineSegmentsBuffer_[1] = QPointF(x + formSize, y);
      ChartPainting::strokeLineSegments(*context, formLineSegmentsBuffer_.data(), 2);
      break;
    }
    case LegendForm::none:
    // Neither paints anything, but they differ in the callers: an empty form still moves the pen
    // by its size, while none takes no form space.
    case LegendForm::empty:
      break;
  }
}

void LegendRenderer::drawLabel(QPainter* context, double x, double y, const QString& label,
                               const NSUIFont& font, const NSUIColor& textColor) {
  if (!context) return;
  ChartTextAttributes attributes;
  attributes.font = font;
  // A text colour that is not set falls back to black.
  attributes.foregroundColor = textColor ? *textColor : QColor(Qt::black);
  // Left alignment suits both reading directions, because the callers have already subtracted the
  // text width from x for right to left.
  ChartUtils::drawAlignedText(context, label, QPointF(x, y), NSTextAlignment::left, attributes);
}

}  // namespace chartengine
