/*
 * Checks the calls that fetch provinces and user_cties through a table of rows, in which a row
 * holds a call, the verb, path and fields it should send, an answer to script and a check of the
 * mapped model. The table feeds two tests, one run on scripted answers and one on the demo broker.
 * A last test maps a province straight from JSON text, with no request involved.
 */
#include <QByteArray>
#include <boost/json.hpp>

#include "app/api/QVProvince.h"
#include "app/api/QVProvinceTool.h"
#include "app/api/QVUserCties.h"
#include "app/api/QVUserCtiesTool.h"
#include "platform/json/mapper.h"
#include "tests/app/request_table.h"

namespace {

using requesttable::Probe;
using requesttable::Row;
namespace json = boost::json;

std::vector<Row> regionRows() {
  return {
      {"QVProvinceTool provincesWithSuccess",
       [](Probe& p) {
         QVProvinceTool::provincesWithSuccess(p.success<QVProvinces>(), p.failure(),
                                              p.completion());
       },
       "GET",
       "/api/v2/provinces",
       {},
       false,
       broker::Answer::json(
           200, json::object{{"provinces",
                              json::array{{{"id", 11},
                                           {"title", "广东"},
                                           {"cities", json::array{{{"id", 1101},
                                                                   {"title", "广州"},
                                                                   {"province_id", 11},
                                                                   {"province_title", "广东"}},
                                                                  {{"id", 1102}}}}},
                                          {{"id", 15}, {"title", "香港"}}}}}),
       [](const Probe& p) {
         const auto list = p.model<QVProvinces>();
         // ASSERT leaves only this lambda, not the whole test, and it has to come before the first
         // dereference, since a failed mapping yields a null list.
         ASSERT_TRUE(list);
         ASSERT_EQ(list->provinces.size(), 2u);
         const QVProvince& first = *list->provinces[0];
         // The second city carries nothing but its id 1102 and still counts, so a sparse object is
         // kept.
         ASSERT_EQ(first.cities.size(), 2u);
         EXPECT_EQ(first.cities[0]->title, QStringLiteral("广州"));
         // Both sides are 11 here: the city's own "province_id" and the id of the province that
         // holds it.
         EXPECT_EQ(first.cities[0]->province_id, first.id);
         // The answer has no selection key for the province or the city, so both marks must start
         // out false.
         EXPECT_FALSE(first.isSelected());
         EXPECT_FALSE(first.cities[0]->isSelected());
         EXPECT_TRUE(list->provinces[1]->cities.empty()) << "a province without cities";
       }},
      {"QVUserCtiesTool userCtiesWithSuccess",
       [](Probe& p) {
         QVUserCtiesTool::userCtiesWithSuccess(p.success<QVUserCties>(), p.failure(),
                                               p.completion());
       },
       "GET",
       "/api/v2/user_cties",
       {},
       false,
       broker::Answer::json(
           200, json::object{{"user_cties", json::array{{{"id", 1}, {"name", "外汇"}},
                                                        {{"id", "2"}, {"name", "贵金属"}}}}}),
       [](const Probe& p) {
         const auto list = p.model<QVUserCties>();
         ASSERT_TRUE(list);
         ASSERT_EQ(list->user_cties.size(), 2u);
         // This id arrives as the text "2" and has to compare equal to the number 2.
         EXPECT_EQ(list->user_cties[1]->id, 2);
         EXPECT_FALSE(list->user_cties[1]->select);
       }},
  };
}

class RegionToolTest : public requesttable::RequestTableTest {};

TEST_F(RegionToolTest, EveryEndpointSendsItsRequestAndMapsItsAnswer) {
  runScripted(regionRows());
}

TEST_F(RegionToolTest, EveryEndpointIsAnsweredByTheDemoBroker) {
  runAgainstDemo(regionRows());
}

TEST(RegionRecordsTest, ASelectionMarkSentByTheServiceIsMappedLikeAnyField) {
  // The string under "cities" is not a list. It must cost only that field: the province still maps
  // and keeps an empty list.
  const auto province = jsonmap::mapObject<QVProvince>(
      jsonmap::parse(QByteArray(R"({"id": 1, "selected": true, "cities": "not a list"})")).get());
  ASSERT_TRUE(province);
  EXPECT_TRUE(province->isSelected());
  EXPECT_TRUE(province->cities.empty());
}

}  // namespace
