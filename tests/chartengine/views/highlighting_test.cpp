/*
 * Covers how highlights are set, cleared, reported and marked. The first group calls the
 * highlighting methods directly and looks at four results: the list, the last highlight, the
 * delegate calls and the redraw request. The methods differ in which of these they touch, so tests
 * also check what stays unchanged. The second group calls the marker drawing step by itself, with
 * draw positions set by hand, and compares the log of a recording marker.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "chart_test_support.h"
#include "chartengine/data/ChartData.h"
#include "chartengine/viewport/Animator.h"
#include "platform/ui/layers/layer.h"
#include "recording_renderers.h"

namespace chartengine {
namespace {

using chartviews_test::CallLog;
using chartviews_test::lineChart;
using chartviews_test::lineData;
using chartviews_test::lineSet;
using chartviews_test::rampData;
using chartviews_test::RecordingDelegate;
using chartviews_test::RecordingMarker;

class HighlightingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    chart->setDelegate(delegate);
    chart->setData(lineData({{5, 1}, {6, 2}}));
    // Setting the data may ask for a redraw. Clearing that request means a later one comes from
    // the call under test.
    chart->layer().clearNeedsDisplay();
  }

  std::shared_ptr<LineChartView> chart = lineChart();
  std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

TEST_F(HighlightingTest, HighlightingByValueTellsTheDelegateOnlyWhenAsked) {
  chart->highlightValueWithX(5, 0);
  ASSERT_EQ(chart->highlighted().size(), 1u);
  EXPECT_EQ(delegate->calls, std::vector<QString>{"selected 5"});
  EXPECT_EQ(delegate->lastEntry->x(), 5);
  EXPECT_TRUE(chart->layer().needsDisplay());
  // Selecting in code leaves the last highlight empty, so it cannot be used to find the current
  // selection; the list can.
  EXPECT_FALSE(chart->lastHighlighted());

  const auto highlight = chart->highlighted().front();
  chart->highlightValue(highlight);
  // Passing a highlight object replaces the selection silently: the one call counted here is the
  // earlier one.
  EXPECT_EQ(delegate->calls.size(), 1u);
  EXPECT_EQ(chart->highlighted().front(), highlight);
}

TEST_F(HighlightingTest, AnUnknownDataSetClearsTheSelection) {
  // The chart has one data set, at index 0, so −1 and 1 are the nearest indexes outside on either
  // side.
  for (const qint64 index : {-1, 1}) {
    // Selects a value anew in each round, since otherwise the list would be empty before the call
    // under test.
    chart->highlightValueWithX(5, 0);
    delegate->calls.clear();
    chart->layer().clearNeedsDisplay();
    chart->highlightValueWithX(5, index);
    EXPECT_TRUE(chart->highlighted().empty()) << index;
    EXPECT_EQ(delegate->calls, std::vector<QString>{"nothing"}) << index;
    EXPECT_TRUE(chart->layer().needsDisplay()) << index;
  }

  // A data set without an entry for the highlight leaves the list empty too.
  chart->setData(LineChartData::createWithDataSet(lineSet({})));
  chart->highlightValueWithX(5, 0);
  EXPECT_TRUE(chart->highlighted().empty());
}

TEST_F(HighlightingTest, WithoutDataTheByValueFormPrintsAndStops) {
  chart->setData(nullptr);
  delegate->calls.clear();
  chart->layer().clearNeedsDisplay();
  testing::internal::CaptureStdout();
  chart->highlightValueWithX(5, 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Value not highlighted because data is nil\n");
  // The method stops after printing: no delegate call, no redraw.
  EXPECT_TRUE(delegate->calls.empty());
  EXPECT_FALSE(chart->layer().needsDisplay());

  // Unlike the form above, this one carries on without data. It ends in an empty selection, tells
  // the delegate because of the true flag, and asks for a redraw.
  chart->highlightValueWithHighlight(std::make_shared<Highlight>(5, 0), true);
  EXPECT_TRUE(chart->highlighted().empty());
  EXPECT_EQ(delegate->calls, std::vector<QString>{"nothing"});
  EXPECT_TRUE(chart->layer().needsDisplay());

  testing::internal::CaptureStdout();
  EXPECT_FALSE(chart->getHighlightByTouchPoint(QPointF(10, 10)));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Can't select by touch. No data set.\n");
}

TEST_F(HighlightingTest, ReplacingTheListSetsTheLastHighlight) {
  const auto first = std::make_shared<Highlight>(5, 0);
  const auto second = std::make_shared<Highlight>(6, 0);
  chart->highlightValues({first, second});
  EXPECT_EQ(chart->highlighted().size(), 2u);
  // The first highlight of the list becomes the last one, and an empty list resets it. The
  // delegate is not told in either case.
  EXPECT_EQ(chart->lastHighlighted(), first);
  EXPECT_TRUE(delegate->calls.empty());
  chart->highlightValues({});
  EXPECT_TRUE(chart->highlighted().empty());
  EXPECT_FALSE(chart->lastHighlighted());
}

TEST_F(HighlightingTest, EntriesAtAnXValueComeFromEverySetThatHasOne) {
  chart->setData(LineChartData::createWithDataSets({lineSet({}), lineSet({{5, 9}})}));
  const auto entries = chart->getEntriesAtIndex(5);
  // The set without entries adds nothing, not even a null entry, so positions in the result do not
  // match data set indexes.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries.front()->y(), 9);
  chart->setData(nullptr);
  EXPECT_TRUE(chart->getEntriesAtIndex(5).empty());
}

class ChartMarkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    chart->setData(rampData(10));
    chart->setMarker(marker);
  }

  // A highlight of entry x drawn at (x × 20 + 20, 100), inside the content.
  std::shared_ptr<Highlight> drawnHighlight(double x) {
    // Normally a renderer stores the draw position. No renderer runs in these tests, so it is set
    // here: x = 2 gives 60, and x = 4 gives 100.
    auto highlight = std::make_shared<Highlight>(x, 0);
    highlight->setDrawWithX(x * 20 + 20, 100);
    return highlight;
  }

  // Clears the log first and returns a copy, so the result holds exactly one marker pass and later
  // passes do not alter it.
  CallLog drawMarkers() {
    log->clear();
    QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    chart->drawMarkersWithContext(&painter);
    return *log;
  }

  std::shared_ptr<LineChartView> chart = lineChart();
  std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
  // Must stay below the log: members are initialised in the order of declaration, and the marker
  // is built from the log.
  std::shared_ptr<RecordingMarker> marker = std::make_shared<RecordingMarker>(log);
};

TEST_F(ChartMarkerTest, EachQualifyingHighlightIsRefreshedThenDrawn) {
  chart->highlightValues({drawnHighlight(2), drawnHighlight(4)});
  // The one marker is shared by the highlights, so it has to take on each entry before it is
  // drawn; refreshing both first would draw the second entry twice.
  EXPECT_EQ(drawMarkers(), (CallLog{"marker refresh 2", "marker draw 60,100", "marker refresh 4",
                                    "marker draw 100,100"}));
}

TEST_F(ChartMarkerTest, OnlyEntriesTheXAnimationRevealedGetAMarker) {
  chart->highlightValues({drawnHighlight(0), drawnHighlight(5), drawnHighlight(6)});
  // With 10 entries, half the animation reveals x up to 10 × 0.5 = 5. The limit is inclusive: 5
  // gets a marker and 6 does not.
  chart->chartAnimator()->setPhaseX(0.5);
  EXPECT_EQ(drawMarkers(), (CallLog{"marker refresh 0", "marker draw 20,100", "marker refresh 5",
                                    "marker draw 120,100"}));
  chart->chartAnimator()->setPhaseX(0);
  // The limit is now 0, and the entry at x = 0 still passes.
  EXPECT_EQ(drawMarkers(), (CallLog{"marker refresh 0", "marker draw 20,100"}));
  // NaN makes the comparison with the limit false and minus infinity lies below each x, so neither
  // phase reveals an entry.
  for (const double phase :
       {std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity()}) {
    chart->chartAnimator()->setPhaseX(phase);
    EXPECT_TRUE(drawMarkers().empty());
  }
  chart->chartAnimator()->setPhaseX(std::numeric_limits<double>::infinity());
  // Three highlights with two calls each, refresh and draw.
  EXPECT_EQ(drawMarkers().size(), 6u);
}

TEST_F(ChartMarkerTest, NoMarkerOutsideTheContentOrWhenSwitchedOff) {
  auto outside = std::make_shared<Highlight>(3, 0);  // drawn at (0, 0) until a renderer draws it
  chart->highlightValues({outside});
  // The point (0, 0) lies outside the content, so a highlight that has not been drawn yet gets no
  // marker.
  EXPECT_TRUE(drawMarkers().empty());

  chart->highlightValues({drawnHighlight(3)});
  chart->setDrawMarkers(false);
  EXPECT_TRUE(drawMarkers().empty());
  // Switched back on, so that the empty log below is due to the null marker alone.
  chart->setDrawMarkers(true);
  chart->setMarker(nullptr);
  EXPECT_TRUE(drawMarkers().empty());
}

}  // namespace
}  // namespace chartengine
