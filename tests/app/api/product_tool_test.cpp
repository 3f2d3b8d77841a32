/*
 * Checks the product, like, price alert and user trade calls by what they put on the wire and what
 * model they hand back. Most cases are rows of one table, each pairing a call with its verb, path,
 * fields, token flag, scripted answer and model check. Two tests pass that table to the scripted
 * runner and to the demo runner. The remaining tests look at single requests where the exact
 * query, a header or the callback order matters. They share the fixture's server, so its log has
 * to be cleared before requests are counted.
 */
#include <boost/json.hpp>

#include "app/api/QVCurrency.h"
#include "app/api/QVLikeTool.h"
#include "app/api/QVPrice.h"
#include "app/api/QVProductTool.h"
#include "app/api/QVProducts.h"
#include "app/api/QVUserTool.h"
#include "app/api/SubscribePrice.h"
#include "tests/app/request_table.h"

namespace {

using requesttable::Probe;
using requesttable::Row;
namespace json = boost::json;

// The name is derived from the id, so product(2, false) is a closed product named "P2".
json::object product(qint64 id, bool open) {
  return {{"id", id}, {"name", "P" + std::to_string(id)}, {"status", open}};
}

// The closed product sits between two open ones, so a correct split gives groups of two and one
// while the plain list keeps the order 1, 2, 3.
const json::object kList{
    {"products", json::array{product(1, true), product(2, false), product(3, true)}}};

// Matches kList: index 1 must be the closed product with id 2. The size is asserted before
// indexing, so a short list fails the check instead of reading past its end.
void expectList(const Probe& probe) {
  const auto list = probe.model<QVProducts>();
  ASSERT_TRUE(list);
  ASSERT_EQ(list->products.size(), 3u);
  EXPECT_EQ(list->products[1]->id, 2);
  EXPECT_EQ(list->openProducts.size(), 2u);
  EXPECT_EQ(list->closeProducts.size(), 1u);
}

// The expected text is decoded as UTF-8 because the messages in the rows are Chinese literals.
void expectMsg(const Probe& probe, const char* text) {
  ASSERT_TRUE(probe.model<QVModel>());
  EXPECT_EQ(probe.model<QVModel>()->msg, QString::fromUtf8(text));
}

// Fixes what the list endpoints have in common: a GET, a 200 answer carrying kList, and expectList
// as the check. A row with another verb, status or model has to be spelled out in full.
Row listRow(std::string name, std::function<void(Probe&)> call, std::string path,
            requesttable::Fields fields, bool token) {
  return Row(std::move(name), std::move(call), "GET", std::move(path), std::move(fields), token,
             broker::Answer::json(200, kList), expectList);
}

// The table is built anew on each call, so the two tests that use it don't share rows. A row added
// here takes part in both.
std::vector<Row> productRows() {
  // Shared by the status row and the id row. Precision is sent as the text "5" and must arrive as
  // the number 5, which covers coercion on the whole path from answer to model.
  const auto productBody = json::object{
      {"product", {{"id", 101}, {"symbol", "EUR/USD"}, {"status", true}, {"precision", "5"}}}};
  const auto expectProduct = [](const Probe& p) {
    const auto model = p.model<QVProductModel>();
    ASSERT_TRUE(model && model->product);
    EXPECT_EQ(model->product->symbol, QStringLiteral("EUR/USD"));
    EXPECT_TRUE(model->product->status);
    EXPECT_EQ(model->product->precision, 5);
  };
  return {
      listRow(
          "productsWithSubCategory",
          [](Probe& p) {
            // The arguments 4, 1, 20 and 0 all differ, so two swapped parameters would show up as
            // a wrong field value.
            QVProductTool::productsWithSubCategory(4, 1, 20, 0, p.success<QVProducts>(),
                                                   p.failure(), p.completion());
          },
          "/api/v2/products",
          {{"offset", "0"}, {"page", "1"}, {"per_page", "20"}, {"sub_category", "4"}}, false),
      listRow(
          "productSearchWithKeyWord",
          [](Probe& p) {
            // Search wraps its filters as q[...] keys, so the sub category travels as
            // q[sub_category_eq] and not under the plain sub_category key that the product list
            // uses. Paging keys stay unwrapped.
            QVProductTool::productSearchWithKeyWord(QStringLiteral("黄金"), 5, 1, 20, 0,
                                                    p.success<QVProducts>(), p.failure(),
                                                    p.completion());
          },
          "/api/v2/products/search",
          {{"offset", "0"},
           {"page", "1"},
           {"per_page", "20"},
           {"q[name_or_symbol_or_en_name_cont]", "黄金"},
           {"q[sub_category_eq]", "5"}},
          true),
      listRow(
          "productsHotWithLimit",
          [](Probe& p) {
            QVProductTool::productsHotWithLimit(5, p.success<QVProducts>(), p.failure(),
                                                p.completion());
          },
          "/api/v2/products/hot", {{"limit", "5"}}, false),
      listRow(
          "productsRankingListWithType (1: ascending)",
          [](Probe& p) {
            // The numeric type is not sent as such: 1 becomes order=asc.
            QVProductTool::productsRankingListWithType(1, p.success<QVProducts>(), p.failure(),
                                                       p.completion());
          },
          "/api/v2/products/ranging_list", {{"order", "asc"}}, false),
      listRow(
          "getRankingProductsWithType (0: descending)",
          [](Probe& p) {
            // Uses the same path and order key as the row above; type 0 becomes order=desc.
            QVProductTool::getRankingProductsWithType(0, p.success<QVProducts>(), p.failure(),
                                                      p.completion());
          },
          "/api/v2/products/ranging_list", {{"order", "desc"}}, false),
      {"productsCurrencyWithSuccess",
       [](Probe& p) {
         // One rate is a number and the other is text, and both must be read as numbers. HKD is
         // left out of the answer and must stay empty instead of turning into a zero rate.
         QVProductTool::productsCurrencyWithSuccess(p.success<QVCurrency>(), p.failure(),
                                                    p.completion());
       },
       "GET", "/api/v2/products/currency", {}, false,
       broker::Answer::json(200, json::object{{"CNY", 7.1975}, {"USD", "1"}}),
       [](const Probe& p) {
         const auto rates = p.model<QVCurrency>();
         ASSERT_TRUE(rates);
         EXPECT_EQ(rates->CNY, 7.1975);
         EXPECT_EQ(rates->USD, 1.0);
         EXPECT_FALSE(rates->HKD);
       }},
      listRow(
          "productLikesWithPage",
          [](Probe& p) {
            QVProductTool::productLikesWithPage(2, 20, 0, p.success<QVProducts>(), p.failure(),
                                                p.completion());
          },
          "/api/v2/products/likes", {{"offset", "0"}, {"page", "2"}, {"per_page", "20"}}, true),
      listRow(
          "productsSearchHistoryWithSuccess",
          [](Probe& p) {
            QVProductTool::productsSearchHistoryWithSuccess(p.success<QVProducts>(), p.failure(),
                                                            p.completion());
          },
          "/api/v2/products/search_history", {}, true),
      {"productsclearSearch",
       [](Probe& p) {
         QVProductTool::productsclearSearch(p.success<QVModel>(), p.failure(), p.completion());
       },
       "DELETE", "/api/v2/products/clear_search", {}, true,
       broker::Answer::json(200, json::object{{"msg", "清除成功"}}),
       [](const Probe& p) { expectMsg(p, "清除成功"); }},
      {"productsOnline",
       [](Probe& p) {
         // The id goes into the path, so no fields are expected. The row ends after the answer, as
         // an empty object leaves nothing to compare.
         QVProductTool::productsOnline(101, p.success<QVModel>(), p.failure(), p.completion());
       },
       "POST", "/api/v2/products/101/online", {}, false,
       broker::Answer::json(201, json::object{})},
      listRow(
          "productsHeadWithSuccess",
          [](Probe& p) {
            QVProductTool::productsHeadWithSuccess(p.success<QVProducts>(), p.failure(),
                                                   p.completion());
          },
          "/api/v2/products/head", {}, false),
      {"productsStatusWithSymbol",
       [](Probe& p) {
         // The symbol contains a slash. It is passed as a query value, which keeps it from being
         // taken for another path segment.
         QVProductTool::productsStatusWithSymbol(QStringLiteral("EUR/USD"),
                                                 p.success<QVProductModel>(), p.failure(),
                                                 p.completion());
       },
       "GET", "/api/v2/products/status", {{"symbol", "EUR/USD"}}, false,
       broker::Answer::json(200, productBody), expectProduct},
      listRow(
          "productsRecommendWithSuccess",
          [](Probe& p) {
            QVProductTool::productsRecommendWithSuccess(p.success<QVProducts>(), p.failure(),
                                                        p.completion());
          },
          "/api/v2/products/recommend", {}, false),
      {"productsWithId",
       [](Probe& p) {
         // Reuses the product body and check of the status row, but the id is part of the path and
         // the token flag is set.
         QVProductTool::productsWithId(101, p.success<QVProductModel>(), p.failure(),
                                       p.completion());
       },
       "GET", "/api/v2/products/101", {}, true, broker::Answer::json(200, productBody),
       expectProduct},
      {"getSubscribePricesWithProductID",
       [](Probe& p) {
         // The product id is passed as text here, while the answer carries it as a number.
         QVProductTool::getSubscribePricesWithProductID(
             QStringLiteral("201"), p.success<SubscribePrices>(), p.failure(), p.completion());
       },
       "GET", "/api/v2/subscribe_prices", {{"product_id", "201"}}, true,
       broker::Answer::json(
           200, json::object{{"subscribe_prices",
                              json::array{{{"id", 6},
                                           {"product_id", 201},
                                           {"greater_than_price", "2100.5"}}}}}),
       [](const Probe& p) {
         const auto alerts = p.model<SubscribePrices>();
         ASSERT_TRUE(alerts);
         ASSERT_EQ(alerts->subscribe_prices.size(), 1u);
         EXPECT_EQ(alerts->subscribe_prices[0]->greater_than_price, 2100.5);
         // The alert sets only the upper limit, so the lower one must be empty and not zero, which
         // would look like a real price.
         EXPECT_FALSE(alerts->subscribe_prices[0]->less_than_price);
       }},
      {"addOrUpdateSubscribePricesWithParamDic",
       [](Probe& p) {
         // The parameters are given as a dictionary with numeric values. They are compared as
         // text, so 2100.5 has to be written as "2100.5" without extra digits.
         QVProductTool::addOrUpdateSubscribePricesWithParamDic(
             {{"product_id", 201}, {"greater_than_price", 2100.5}}, p.success<QVModel>(),
             p.failure(), p.completion());
       },
       "POST", "/api/v2/subscribe_prices/create_or_update",
       {{"greater_than_price", "2100.5"}, {"product_id", "201"}}, true,
       broker::Answer::json(201, json::object{{"msg", "设置成功"}}),
       [](const Probe& p) { expectMsg(p, "设置成功"); }},
      {"productsLikedSortWithID",
       [](Probe& p) {
         // Position 0 is a real value and must be sent as "0"; dropping zeros as if they were
         // absent would break moving an item to that position.
         QVProductTool::productsLikedSortWithID(401, 0, p.success<QVModel>(), p.failure(),
                                                p.completion());
       },
       "POST", "/api/v2/products/liked_sort", {{"id", "401"}, {"position", "0"}}, true,
       broker::Answer::json(201, json::object{{"msg", "排序成功"}}),
       [](const Probe& p) { expectMsg(p, "排序成功"); }},
      {"productsMinAndFiveDataWithCode",
       [](Probe& p) {
         // The minute chart and the bar chart share one path, and the mode field tells them apart.
         // The caller has to pick the model that fits the mode, because message is an object here
         // and an array for bars.
         QVProductTool::productsMinAndFiveDataWithCode(
             QStringLiteral("EUR/USD"), QStringLiteral("1min"), p.success<QVLineData>(),
             p.failure(), p.completion());
       },
       "GET", "/api/v2/products/chart", {{"code", "EUR/USD"}, {"mode", "1min"}}, false,
       broker::Answer::json(
           200, json::object{{"message",
                              {{"banner", json::array{"09:30", "11:30/13:00", "15:00"}},
                               {"dateIdx", json::array{}},
                               {"stopIncr", 0},
                               {"list", json::array{{{"tradeDate", "2017-05-08T09:30:00+0800"},
                                                     {"currentPrice", 1.0851}}}}}}}),
       [](const Probe& p) {
         const auto data = p.model<QVLineData>();
         ASSERT_TRUE(data && data->message);
         // The label "11:30/13:00" is one entry and must not be split at the slash.
         EXPECT_EQ(data->message->banner,
                   (QStringList{QStringLiteral("09:30"), QStringLiteral("11:30/13:00"),
                                QStringLiteral("15:00")}));
         ASSERT_EQ(data->message->list.size(), 1u);
         EXPECT_EQ(data->message->list[0]->currentPrice, 1.0851);
         // The scripted answer has no chartType key, so this 0 does not come from the JSON.
         EXPECT_EQ(data->chartType, 0);
       }},
      {"productsDayAndWeekAndMonthDataWithCode",
       [](Probe& p) {
         // Same path as the minute chart with mode 1week; the answer's message is now an array,
         // which is why the model is QVBarData.
         QVProductTool::productsDayAndWeekAndMonthDataWithCode(
             QStringLiteral("EUR/USD"), QStringLiteral("1week"), p.success<QVBarData>(),
             p.failure(), p.completion());
       },
       "GET", "/api/v2/products/chart", {{"code", "EUR/USD"}, {"mode", "1week"}}, false,
       broker::Answer::json(200, json::object{{"message", json::array{{{"dt", "2017-05-08"},
                                                                       {"openPrice", 1.08},
                                                                       {"closePrice", 1.09},
                                                                       {"upPrice", 1.1},
                                                                       {"lowPrice", 1.07}}}}}),
       [](const Probe& p) {
         const auto data = p.model<QVBarData>();
         ASSERT_TRUE(data);
         ASSERT_EQ(data->message.size(), 1u);
         EXPECT_EQ(data->message[0]->dt, QStringLiteral("2017-05-08"));
         EXPECT_EQ(data->message[0]->upPrice, 1.1);
       }},
      {"QVLikeTool likeProduct",
       [](Probe& p) {
         // The type comes before the id in the call. A like is created with a POST and therefore
         // answered with 201.
         QVLikeTool::likeProduct(QStringLiteral("product"), 108, p.success<QVModel>(),
                                 p.failure(), p.completion());
       },
       "POST", "/api/v2/likes", {{"obj_id", "108"}, {"obj_type", "product"}}, true,
       broker::Answer::json(201, json::object{{"msg", "添加成功"}}),
       [](const Probe& p) { expectMsg(p, "添加成功"); }},
      {"QVLikeTool unLikeProduct",
       [](Probe& p) {
         // Removing a like uses the same path and the same two fields as adding one; only the verb
         // and the success status, 200, differ.
         QVLikeTool::unLikeProduct(QStringLiteral("product"), 108, p.success<QVModel>(),
                                   p.failure(), p.completion());
       },
       "DELETE", "/api/v2/likes", {{"obj_id", "108"}, {"obj_type", "product"}}, true,
       broker::Answer::json(200, json::object{{"msg", "删除成功"}}),
       [](const Probe& p) { expectMsg(p, "删除成功"); }},
      listRow(
          "QVUserTool userTradeProductsWithUserID",
          [](Probe& p) {
            // The user id is part of the path, and the answer is the same product list that the
            // other list rows use.
            QVUserTool::userTradeProductsWithUserID(10002, p.success<QVProducts>(), p.failure(),
                                                    p.completion());
          },
          "/api/v2/users/10002/trade_products", {}, false),
  };
}

// Adds a helper for tests that need the raw request, such as its exact query text or a header,
// instead of the fields compared by the table.
class ProductToolTest : public requesttable::RequestTableTest {
 protected:
  // Sends one call answered by `answer` and returns what the broker received.
  broker::ReceivedRequest sent(const std::string& verb, const std::string& path,
                               const std::function<void(Probe&)>& makeCall,
                               std::shared_ptr<Probe>* probe = nullptr) {
    // Tests call this helper several times on one server. Without clearing the log, the count
    // below would include earlier requests and received[0] would be the oldest one.
    server.clearLog();
    // The status follows the verb, 201 for POST and 200 otherwise, because success runs only on
    // the status that belongs to the verb.
    server.script(verb, path, broker::Answer::json(verb == "POST" ? 201 : 200, json::object{}));
    auto result = call(makeCall);
    if (probe) *probe = result;
    const auto received = server.received();
    // EXPECT is used since the function returns a value. The return below then guards the index,
    // giving back an empty request when nothing arrived.
    EXPECT_EQ(received.size(), 1u);
    return received.empty() ? broker::ReceivedRequest{} : received[0];
  }
};

TEST_F(ProductToolTest, EveryEndpointSendsItsRequestAndMapsItsAnswer) {
  runScripted(productRows());
}

// Takes the same rows as the scripted test, so each path listed there has to be one the demo
// broker can answer as well.
TEST_F(ProductToolTest, EveryEndpointIsAnsweredByTheDemoBroker) {
  runAgainstDemo(productRows());
}

// An argument of std::nullopt removes its key from the query, whereas a zero is kept: offset 0
// still appears as offset=0 in the searches below.
TEST_F(ProductToolTest, LeftOutValuesLeaveTheirKeysOut) {
  auto request = sent("GET", "/api/v2/products", [](Probe& p) {
    QVProductTool::productsWithSubCategory(std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                           p.success<QVProducts>(), p.failure(), p.completion());
  });
  // Comparing the whole target also rules out a dangling question mark after the path.
  EXPECT_EQ(request.target, "/api/v2/products") << "no query at all";

  request = sent("GET", "/api/v2/products/search", [](Probe& p) {
    QVProductTool::productSearchWithKeyWord(QStringLiteral("EUR"), std::nullopt, 1, 20, 0,
                                            p.success<QVProducts>(), p.failure(), p.completion());
  });
  // The raw query pins two things the table's fields do not show: the keys' order, and the
  // brackets written as %5B and %5D.
  EXPECT_EQ(request.rawQuery,
            "offset=0&page=1&per_page=20&q%5Bname_or_symbol_or_en_name_cont%5D=EUR");

  request = sent("GET", "/api/v2/products/search", [](Probe& p) {
    QVProductTool::productSearchWithKeyWord(std::nullopt, std::nullopt, 1, 20, 0,
                                            p.success<QVProducts>(), p.failure(), p.completion());
  });
  EXPECT_EQ(request.rawQuery, "offset=0&page=1&per_page=20");

  // Of the types tried in this file only 1 gives ascending order. Zero, a larger number and a
  // negative one all fall back to desc, so an unknown type still sends a valid order.
  for (const qint64 type : {0, 2, -1}) {
    request = sent("GET", "/api/v2/products/ranging_list", [type](Probe& p) {
      QVProductTool::productsRankingListWithType(type, p.success<QVProducts>(), p.failure(),
                                                 p.completion());
    });
    EXPECT_EQ(request.rawQuery, "order=desc") << "type " << type;
  }
}

// The token has to be cleared before the call is made. Search is flagged as a token endpoint in
// the table, yet signed out it is still sent, just without X-Access-Token.
TEST_F(ProductToolTest, SignedOutTheTokenEndpointsGoWithoutTheHeader) {
  QVAccessToken::clear();
  const auto request = sent("GET", "/api/v2/products/search", [](Probe& p) {
    QVProductTool::productSearchWithKeyWord(QStringLiteral("金"), std::nullopt, 1, 20, 0,
                                            p.success<QVProducts>(), p.failure(), p.completion());
  });
  EXPECT_FALSE(request.header("X-Access-Token"));
}

// Both bodies are well formed, so only the status can hold success back. Failure stays silent too,
// which means a caller that must react to every outcome has to use completion.
TEST_F(ProductToolTest, SuccessCountsOnlyOnTheVerbsOwnStatus) {
  // A like answered 200 instead of 201 and a ping answered 200: only completion runs.
  for (const auto& [path, makeCall] :
       std::vector<std::pair<std::string, std::function<void(Probe&)>>>{
           {"/api/v2/likes",
            [](Probe& p) {
              QVLikeTool::likeProduct(QStringLiteral("product"), 12, p.success<QVModel>(),
                                      p.failure(), p.completion());
            }},
           {"/api/v2/products/12/online",
            [](Probe& p) {
              QVProductTool::productsOnline(12, p.success<QVModel>(), p.failure(), p.completion());
            }},
       }) {
    SCOPED_TRACE(path);
    server.script("POST", path, broker::Answer::json(200, json::object{{"msg", "ok"}}));
    auto probe = std::make_shared<Probe>();
    makeCall(*probe);
    ASSERT_TRUE(rt::runUntil([&] { return !probe->order.empty(); }, 20));
    // The wait above ends at the first callback. Draining the loop gives a late success or failure
    // the chance to be recorded; otherwise the exact comparison below could pass too early.
    rt::runUntilIdle();
    EXPECT_EQ(probe->order, std::vector<std::string>{"completion"});
  }

  // An unlike without blocks is still sent.
  server.clearLog();
  server.script("DELETE", "/api/v2/likes", broker::Answer::json(200, json::object{}));
  // All three blocks are null, so this checks that a caller may ignore the outcome altogether.
  QVLikeTool::unLikeProduct(QStringLiteral("product"), 12, nullptr, nullptr, nullptr);
  // With no blocks there is no probe to wait on, so the server's count is watched instead. The log
  // was cleared after the two likes and pings above, so a count of 1 can only mean this request.
  ASSERT_TRUE(rt::runUntil([&] { return server.receivedCount() == 1; }, 20));
  EXPECT_EQ(server.received()[0].method, "DELETE");
}

}  // namespace
