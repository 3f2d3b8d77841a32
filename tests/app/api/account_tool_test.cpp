/*
 * Checks the account-online and sell-hold calls against a scripted server and the demo broker. One
 * table of rows serves both runs: each row holds the call, the request it should send, the
 * scripted answer and a check of the mapped model. A separate test covers a close without a symbol
 * and a repeated close.
 */
#include <boost/json.hpp>

#include "app/api/QVAccountTool.h"
#include "app/api/QVHoldsTool.h"
#include "tests/app/request_table.h"

namespace {

using requesttable::Probe;
using requesttable::Row;
namespace json = boost::json;

// The first answer is a 201 with an empty object, so a model must come back even when no field is
// filled.
std::vector<Row> accountRows() {
  return {
      {"accountsOnlineWithSuccess",
       [](Probe& p) {
         QVAccountTool::accountsOnlineWithSuccess(p.success<QVModel>(), p.failure(),
                                                  p.completion());
       },
       "POST",
       "/api/v2/accounts/online",
       {},
       true,
       broker::Answer::json(201, json::object{}),
       [](const Probe& p) { EXPECT_TRUE(p.model<QVModel>()); }},
      {"holdSellWithSymbol",
       [](Probe& p) {
         QVHoldsTool::holdSellWithSymbol(QStringLiteral("EUR/USD"), p.success<QVModel>(),
                                         p.failure(), p.completion());
       },
       "DELETE",
       "/api/v2/holds/sell",
       {{"symbol", "EUR/USD"}},
       true,
       broker::Answer::json(200, json::object{{"msg", "平仓成功"}}),
       [](const Probe& p) { EXPECT_EQ(p.model<QVModel>()->msg, QStringLiteral("平仓成功")); }},
  };
}

class AccountToolTest : public requesttable::RequestTableTest {};

TEST_F(AccountToolTest, EveryEndpointSendsItsRequestAndMapsItsAnswer) {
  runScripted(accountRows());
}

TEST_F(AccountToolTest, EveryEndpointIsAnsweredByTheDemoBroker) {
  runAgainstDemo(accountRows());
}

TEST_F(AccountToolTest, ACloseWithoutASymbolSendsNoSymbolAndAClosedHoldingIsNotFound) {
  server.script("DELETE", "/api/v2/holds/sell", broker::Answer::json(200, json::object{}));
  call([](Probe& p) {
    QVHoldsTool::holdSellWithSymbol(std::nullopt, p.success<QVModel>(), nullptr, nullptr);
  });
  // Asserted first, because the next line reads element 0.
  ASSERT_EQ(server.received().size(), 1u);
  EXPECT_TRUE(server.received()[0].query.empty());

  // Without scripts the demo broker answers from its own store, so the token must come from that
  // store.
  server.clearScripts();
  std::string token;
  server.withStore([&](broker::Store& store) { token = store.token; });
  QVAccessToken::set(QString::fromStdString(token));
  auto close = [](Probe& p) {
    QVHoldsTool::holdSellWithSymbol(QStringLiteral("EUR/USD"), p.success<QVModel>(), p.failure(),
                                    p.completion());
  };
  EXPECT_EQ(call(close)->status, 200);
  // The same call again: the first close removed the EUR/USD holding, so state carried between the
  // two calls is what is tested.
  EXPECT_EQ(call(close)->status, 404) << "the holding is gone";
}

}  // namespace
