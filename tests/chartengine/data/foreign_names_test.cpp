#include <gtest/gtest.h>

#include "chartengine/data/ChartData.h"
#include "chartengine/data/ChartDataEntry.h"
#include "chartengine/data/ChartDataSet.h"
#include "foreign_chart_classes.h"

namespace chartengine {
namespace {

// Were the module's classes global, this program would hold two vtables and constructors of
// one name, and one library would run the other's code.
TEST(ForeignChartClassesTest, ALibraryWithTheModulesGlobalNamesLinksBesideIt) {
  EXPECT_EQ(foreignChartDataChangesAfterOneNotification(), 1);
  EXPECT_EQ(foreignChartDataSetEntryCount(), -1);

  const auto set = ChartDataSet::createWithValues({ChartDataEntry::createWithX(1, 2)});
  const auto data = ChartData::createWithDataSet(set);
  data->notifyDataChanged();
  EXPECT_EQ(set->entryCount(), 1);
  EXPECT_EQ(data->yMax(), 2);
}

}  // namespace
}  // namespace chartengine
