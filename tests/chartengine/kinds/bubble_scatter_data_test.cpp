/*
 * Checks the data side of bubble and scatter charts without drawing: sizes, copies, shape
 * renderers and values gathered over several sets. Small helpers build sets that differ only in
 * the size under test. Several tests compare pointers, because whether an object is shared or
 * newly made is part of the behaviour. Mixed data holding a line set shows that the chart-wide
 * operations pass over sets of another kind.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "chartengine/data/LineChartDataSet.h"
#include "chartengine/kinds/bubble/BubbleChartData.h"
#include "chartengine/kinds/bubble/BubbleChartDataEntry.h"
#include "chartengine/kinds/bubble/BubbleChartDataSet.h"
#include "chartengine/kinds/scatter/ChevronDownShapeRenderer.h"
#include "chartengine/kinds/scatter/ChevronUpShapeRenderer.h"
#include "chartengine/kinds/scatter/CircleShapeRenderer.h"
#include "chartengine/kinds/scatter/CrossShapeRenderer.h"
#include "chartengine/kinds/scatter/ScatterChartData.h"
#include "chartengine/kinds/scatter/ScatterChartDataSet.h"
#include "chartengine/kinds/scatter/SquareShapeRenderer.h"
#include "chartengine/kinds/scatter/TriangleShapeRenderer.h"
#include "chartengine/kinds/scatter/XShapeRenderer.h"
#include "kinds_test_support.h"

namespace chartengine {
namespace {

using Shape = ScatterChartDataSet::Shape;

// The x values are the positions 0, 1, 2 and y is always 1, so the ranges are known: three sizes
// give x from 0 to 2 and y from 1 to 1.
std::shared_ptr<BubbleChartDataSet> bubbles(const std::vector<double>& sizes) {
  std::vector<ChartDataEntryPtr> entries;
  for (size_t i = 0; i < sizes.size(); ++i)
    entries.push_back(BubbleChartDataEntry::createWithX(static_cast<double>(i), 1, sizes[i]));
  return BubbleChartDataSet::createWithValues(std::move(entries), QStringLiteral("bubbles"));
}

// The set has no entries, as the greatest shape size depends on the set's own setting alone.
std::shared_ptr<ScatterChartDataSet> scatterOfSize(double size) {
  auto set = ScatterChartDataSet::create();
  set->setScatterShapeSize(size);
  return set;
}

// The maximum starts at 0, so sizes 0 and −4 give 0.
TEST(BubbleChartDataSet, MaxSizeIsTheLargestSizeEverMeasured) {
  EXPECT_TRUE(std::dynamic_pointer_cast<IBubbleChartDataSet>(IChartDataSetPtr(bubbles({1}))));
  EXPECT_DOUBLE_EQ(bubbles({3, 10, 7})->maxSize(), 10);
  EXPECT_DOUBLE_EQ(bubbles({0, -4})->maxSize(), 0);

  const auto set = bubbles({3, 10, 7});
  // Takes out the entry of size 10. The remaining sizes reach only 7, yet measuring again leaves
  // the maximum at 10.
  set->removeEntry(set->entryForIndex(1));
  set->calcMinMax();
  EXPECT_DOUBLE_EQ(set->maxSize(), 10);  // never lowered

  // A plain entry carries no size, and the bubble set ignores it entirely: neither x −50 nor y 99
  // widens the ranges.
  set->calcMinMaxWithEntry(ChartDataEntry::createWithX(-50, 99));
  EXPECT_DOUBLE_EQ(set->xMin(), 0);
  EXPECT_DOUBLE_EQ(set->yMax(), 1);
  EXPECT_DOUBLE_EQ(set->maxSize(), 10);
}

// The normalising flag is the exception in a copy: it returns to true even when the source has it
// off. Code that copies a set and wants raw sizes has to switch it off again.
TEST(BubbleChartDataSet, ACopyNormalisesAgainAndKeepsTheRest) {
  const auto set = bubbles({3, 12});
  set->setNormalizeSizeEnabled(false);
  set->setHighlightCircleWidth(4);
  const auto copy = std::dynamic_pointer_cast<BubbleChartDataSet>(set->copyWithZone());
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->isNormalizeSizeEnabled());
  EXPECT_DOUBLE_EQ(copy->maxSize(), 12);
  EXPECT_DOUBLE_EQ(copy->highlightCircleWidth(), 4);
  EXPECT_DOUBLE_EQ(copy->xMin(), 0);
  EXPECT_DOUBLE_EQ(copy->xMax(), 1);

  // An entry's copy must stay a bubble entry; the cast would give null if copying fell back to the
  // base class and lost the size.
  const auto entry = BubbleChartDataEntry::createWithX(2, 3, 4, std::make_shared<QVariant>(5));
  const auto entryCopy = std::dynamic_pointer_cast<BubbleChartDataEntry>(entry->copyWithZone());
  ASSERT_TRUE(entryCopy);
  EXPECT_DOUBLE_EQ(entryCopy->x(), 2);
  EXPECT_DOUBLE_EQ(entryCopy->y(), 3);
  EXPECT_DOUBLE_EQ(entryCopy->size(), 4);
  EXPECT_EQ(entryCopy->data(), entry->data());
}

// The line set sits between the two bubble sets on purpose: it has to be skipped without ending
// the loop, or the second bubble set would keep its old width.
TEST(BubbleChartData, TheRingWidthGoesToEveryBubbleSet) {
  const auto first = bubbles({1});
  const auto second = bubbles({2});
  const auto data = BubbleChartData::createWithDataSets(
      {first, LineChartDataSet::createWithValues({}, QStringLiteral("line")), second});
  data->setHighlightCircleWidth(6);
  EXPECT_DOUBLE_EQ(first->highlightCircleWidth(), 6);
  EXPECT_DOUBLE_EQ(second->highlightCircleWidth(), 6);
  BubbleChartData::create()->setHighlightCircleWidth(6);  // no sets, nothing to do
}

// The three factories must agree on the defaults, since each is a separate way into the class.
TEST(ScatterChartDataSet, EveryConstructionStartsWithASquareOfItsOwn) {
  const std::shared_ptr<ScatterChartDataSet> sets[] = {
      ScatterChartDataSet::create(), ScatterChartDataSet::createWithLabel(QStringLiteral("a")),
      ScatterChartDataSet::createWithValues({}, QStringLiteral("b"))};
  for (const auto& set : sets) {
    EXPECT_TRUE(std::dynamic_pointer_cast<IScatterChartDataSet>(IChartDataSetPtr(set)));
    EXPECT_DOUBLE_EQ(set->scatterShapeSize(), 10);
    EXPECT_DOUBLE_EQ(set->scatterShapeHoleRadius(), 0);
    EXPECT_FALSE(set->scatterShapeHoleColor());
    EXPECT_TRUE(std::dynamic_pointer_cast<SquareShapeRenderer>(set->shapeRenderer()));
  }
  // Two sets must not hold the same renderer object, even though both start with a square.
  EXPECT_NE(sets[0]->shapeRenderer(), sets[1]->shapeRenderer());
}

// Values outside the enumeration, here 7 and −1, fall back to the square. Both the setter and the
// static factory are run through the same table so that they cannot drift apart.
TEST(ScatterChartDataSet, ShapesMapToTheirRenderers) {
  // Binding a temporary to a const reference keeps it alive to the end of the test, so the table
  // below can refer to these objects.
  const IShapeRenderer& square = SquareShapeRenderer();
  const IShapeRenderer& circle = CircleShapeRenderer();
  const IShapeRenderer& triangle = TriangleShapeRenderer();
  const IShapeRenderer& cross = CrossShapeRenderer();
  const IShapeRenderer& x = XShapeRenderer();
  const IShapeRenderer& up = ChevronUpShapeRenderer();
  const IShapeRenderer& down = ChevronDownShapeRenderer();
  const struct {
    qint64 raw;
    const IShapeRenderer& kind;
  } cases[] = {{0, square}, {1, circle}, {2, triangle}, {3, cross},  {4, x},
               {5, up},     {6, down},   {7, square},   {-1, square}};
  const auto set = ScatterChartDataSet::create();
  for (const auto& c : cases) {
    set->setScatterShape(static_cast<Shape>(c.raw));
    const auto installed = set->shapeRenderer();
    ASSERT_TRUE(installed);
    // The typeid operator gives the concrete class only for an object seen through a polymorphic
    // reference. Applied to the pointer it would give the pointer's type, equal for all shapes.
    const IShapeRenderer& installedKind = *installed;
    EXPECT_EQ(typeid(installedKind), typeid(c.kind)) << c.raw;
    const auto made = ScatterChartDataSet::rendererForShape(static_cast<Shape>(c.raw));
    const IShapeRenderer& madeKind = *made;
    EXPECT_EQ(typeid(madeKind), typeid(c.kind)) << c.raw;
  }

  // A new object every time, also for the shape in use.
  set->setScatterShape(Shape::circle);
  // Holding the old renderer keeps its address in use, so the new one cannot land on the same
  // address and look unchanged.
  const auto before = set->shapeRenderer();
  set->setScatterShape(Shape::circle);
  EXPECT_NE(set->shapeRenderer(), before);
  EXPECT_NE(ScatterChartDataSet::rendererForShape(Shape::x),
            ScatterChartDataSet::rendererForShape(Shape::x));
}

// The copy is shallow: both sets point at one renderer.
TEST(ScatterChartDataSet, ACopySharesTheShapeRendererAndTheHoleColour) {
  const auto set = ScatterChartDataSet::create();
  set->setScatterShape(Shape::triangle);
  set->setScatterShapeSize(14);
  set->setScatterShapeHoleRadius(3);
  set->setScatterShapeHoleColor(makeNSUIColor(1, 2, 3));
  const auto copy = std::dynamic_pointer_cast<ScatterChartDataSet>(set->copyWithZone());
  ASSERT_TRUE(copy);
  EXPECT_DOUBLE_EQ(copy->scatterShapeSize(), 14);
  EXPECT_DOUBLE_EQ(copy->scatterShapeHoleRadius(), 3);
  EXPECT_EQ(copy->scatterShapeHoleColor(), set->scatterShapeHoleColor());
  EXPECT_EQ(copy->shapeRenderer(), set->shapeRenderer());
  // Choosing a shape replaces the pointer in the copy and does not alter the shared object, so the
  // original keeps its triangle.
  const auto shared = set->shapeRenderer();
  copy->setScatterShape(Shape::x);
  EXPECT_EQ(set->shapeRenderer(), shared);
}

// The search starts from 0, which is therefore the answer for no sets and also for sets whose
// sizes are all negative.
TEST(ScatterChartData, GreatestShapeSize) {
  const struct {
    std::vector<double> sizes;
    double greatest;
  } cases[] = {{{4, 12, 7}, 12}, {{}, 0}, {{-3, -3}, 0}};
  for (const auto& c : cases) {
    std::vector<IChartDataSetPtr> sets;
    for (const double size : c.sizes)
      sets.push_back(scatterOfSize(size));
    EXPECT_DOUBLE_EQ(ScatterChartData::createWithDataSets(sets)->getGreatestShapeSize(),
                     c.greatest);
  }

  const auto mixed = ScatterChartData::createWithDataSets(
      {scatterOfSize(4), LineChartDataSet::createWithValues({}, QStringLiteral("line")),
       scatterOfSize(9)});
  // Capturing starts after the data is built, so the text compared comes from this one call. The
  // exact match also proves that the message appears once, for the single line set, and that the 9
  // behind it is still found.
  testing::internal::CaptureStdout();
  EXPECT_DOUBLE_EQ(mixed->getGreatestShapeSize(), 9);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "ScatterChartData: Found a DataSet which is not a ScatterChartDataSet\n");
}

}  // namespace
}  // namespace chartengine
