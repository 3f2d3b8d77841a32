/*
 * Keeps the chart's list of highlighted values and tells the delegate about selections. Selection
 * by x value builds a highlight and passes it to highlightValueWithHighlight, which looks up its
 * entry, replaces the list and asks for a redraw. highlightValues instead stores a whole list as
 * given, without entry lookup or delegate call. Touch lookup only finds a highlight and leaves the
 * selection as it is.
 */
#include <cstdio>

#include "chartengine/data/ChartData.h"
#include "chartengine/data/Highlight.h"
#include "chartengine/data/IChartHighlighter.h"
#include "chartengine/views/ChartViewBase.h"
#include "chartengine/views/ChartViewDelegate.h"

namespace chartengine {

bool ChartViewBase::valuesToHighlight() const {
  return !indicesToHighlight_.empty();
}

void ChartViewBase::highlightValues(const Highlights& highlights) {
  indicesToHighlight_ = highlights;
  // The first highlight becomes the last highlighted one; an empty list resets it to null.
  setLastHighlighted(highlights.empty() ? nullptr : highlights.front());
  setNeedsDisplay();
}

void ChartViewBase::highlightValue(const std::shared_ptr<Highlight>& highlight) {
  highlightValueWithHighlight(highlight, false);
}

void ChartViewBase::highlightValueWithX(double x, qint64 dataSetIndex) {
  highlightValueWithX(x, dataSetIndex, true);
}

void ChartViewBase::highlightValueWithX(double x, qint64 dataSetIndex, bool callDelegate) {
  const auto current = data();
  // Without data the method returns early, so the present highlights stay and the delegate hears
  // nothing.
  if (!current) {
    std::puts("Value not highlighted because data is nil");
    return;
  }
  // With three data sets, indices 0 to 2 select; -1 or 3 clears the selection instead.
  if (dataSetIndex >= 0 && dataSetIndex < current->dataSetCount()) {
    highlightValueWithHighlight(std::make_shared<Highlight>(x, dataSetIndex), callDelegate);
  } else {
    highlightValueWithHighlight(nullptr, callDelegate);
  }
}

void ChartViewBase::highlightValueWithHighlight(const std::shared_ptr<Highlight>& highlight,
                                                bool callDelegate) {
  std::shared_ptr<ChartDataEntry> entry;
  const auto current = data();
  if (highlight && current) entry = current->entryForHighlight(*highlight);
  // A highlight that matches no entry counts as no selection, so the list ends up empty.
  const std::shared_ptr<Highlight> selected = entry ? highlight : nullptr;
  indicesToHighlight_.clear();
  if (selected) indicesToHighlight_.push_back(selected);

  // The list is already updated here, so a delegate that queries the chart sees the new selection.
  if (callDelegate) {
    if (const auto listener = delegate().lock()) {
      if (selected) {
        listener->chartValueSelected(*this, entry, selected);
      } else {
        listener->chartValueNothingSelected(*this);
      }
    }
  }
  setNeedsDisplay();
}

std::shared_ptr<Highlight> ChartViewBase::getHighlightByTouchPoint(QPointF point) {
  if (!data()) {
    std::puts("Can't select by touch. No data set.");
    return nullptr;
  }
  const auto finder = highlighter();
  return finder ? finder->getHighlightWithX(point.x(), point.y()) : nullptr;
}

}  // namespace chartengine
