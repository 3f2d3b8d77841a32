/*
 * Checks the banner list call from request to mapped records. The row in bannerRows() runs once
 * against a scripted answer and once against the demo broker. A further test feeds odd bodies to
 * the same call and counts the banners that survive.
 */
#include <boost/json.hpp>

#include "app/api/QVBanner.h"
#include "app/api/QVBannerTool.h"
#include "tests/app/request_table.h"

namespace {

using requesttable::Probe;
using requesttable::Row;
namespace json = boost::json;

// The three banners differ on purpose: one with a web link and no option, one with a push key and
// an option, and one with a type that leads nowhere. All three must be listed in the order sent.
// The false in the row stands for a request without a token, unlike the account rows, which have
// true.
std::vector<Row> bannerRows() {
  return {
      {"bannersWithSuccess",
       [](Probe& p) {
         QVBannerTool::bannersWithSuccess(p.success<QVBanners>(), p.failure(), p.completion());
       },
       "GET",
       "/api/v2/banners",
       {},
       false,
       broker::Answer::json(
           200,
           json::object{{"banners",
                         json::array{
                             json::object{{"id", 1},
                                          {"title", "活动"},
                                          {"url", "http://127.0.0.1/b1.png"},
                                          {"type", "h5"},
                                          {"link", "https://h.example.test/a"}},
                             json::object{{"id", 2},
                                          {"type", "app"},
                                          {"push_key", "14"},
                                          {"option", json::object{{"chart_sub_category", "4"}}}},
                             json::object{{"id", 3}, {"type", "video"}},
                         }}}),
       [](const Probe& p) {
         const auto list = p.model<QVBanners>();
         // Asserted before the elements are read by index.
         ASSERT_EQ(list->banners.size(), 3u);
         EXPECT_EQ(list->banners[0]->link, QStringLiteral("https://h.example.test/a"));
         EXPECT_FALSE(list->banners[0]->option);
         EXPECT_EQ(list->banners[1]->push_key, QStringLiteral("14"));
         ASSERT_TRUE(list->banners[1]->option);
         EXPECT_EQ(list->banners[1]->option->chart_sub_category, QStringLiteral("4"));
         EXPECT_EQ(list->banners[2]->type, QStringLiteral("video")) << "listed, leads nowhere";
       }},
  };
}

class BannerToolTest : public requesttable::RequestTableTest {};

TEST_F(BannerToolTest, TheBannerRequestSendsNoTokenAndMapsEveryBanner) {
  runScripted(bannerRows());
}

TEST_F(BannerToolTest, TheDemoBrokerAnswersIt) {
  runAgainstDemo(bannerRows());
}

// A body of an unexpected shape still counts as a success with fewer banners, not as a failure.
TEST_F(BannerToolTest, AnEmptyListIsAListAndAWrongShapeIsNoBanner) {
  struct Case {
    const char* body;
    std::size_t banners;
  };
  // A missing list and an object in its place both give zero banners. In the last case 7, "x" and
  // null are skipped one by one and the object with id 4 remains, so the count is 1.
  for (const Case& c :
       {Case{R"({"banners": []})", 0}, Case{R"({})", 0}, Case{R"({"banners": {"id": 1}})", 0},
        Case{R"({"banners": [7, "x", null, {"id": 4}]})", 1}}) {
    SCOPED_TRACE(c.body);
    // Sent as raw text so the body reaches the mapper exactly as written in the case.
    server.script("GET", "/api/v2/banners", broker::Answer::raw(200, c.body, "application/json"));
    const auto probe = call([](Probe& p) {
      QVBannerTool::bannersWithSuccess(p.success<QVBanners>(), p.failure(), p.completion());
    });
    // Completion must run before success, and failure not at all. Asserting this first also
    // ensures there is a model to read on the next line.
    ASSERT_EQ(probe->order, (std::vector<std::string>{"completion", "success"}));
    EXPECT_EQ(probe->model<QVBanners>()->banners.size(), c.banners);
  }
}

}  // namespace
