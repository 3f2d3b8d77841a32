/*
 * Feeds literal JSON through the mapper and checks the product, tick, list and chart records that
 * come out. Each test parses its text with the map helper, so no request or server is involved.
 * The list test is the one that depends on order: mapping or setProducts fills the open and closed
 * groups, and sortProducts then joins those groups into s_products.
 */
#include <gtest/gtest.h>

#include <QByteArray>

#include "app/api/QVPrice.h"
#include "app/api/QVProduct.h"
#include "app/api/QVProducts.h"
#include "platform/json/mapper.h"

namespace {

// Uses EXPECT rather than ASSERT because the function returns a value, while a failing ASSERT
// expands to a plain return. A parse failure is therefore recorded with its text and execution
// carries on to mapObject.
template <class T>
std::shared_ptr<T> map(const char* body) {
  const auto json = jsonmap::parse(QByteArray(body));
  EXPECT_TRUE(json) << body;
  return jsonmap::mapObject<T>(json.get());
}

// A product without an id is shown as -1 instead of being skipped, so length and positions still
// match the list.
std::vector<qint64> ids(const QVProducts::List& list) {
  std::vector<qint64> result;
  for (const auto& product : list)
    result.push_back(product->id.value_or(-1));
  return result;
}

// The JSON mixes representations on purpose: category "1" reads as the number 1, status "true" and
// published 1 both read as true, and offer_price "1.08539" reads as 1.08539.
TEST(ProductRecordsTest, ARealisticProductMapsWithItsCoercions) {
  const auto model = map<QVProductModel>(R"({"product": {
      "id": 101, "name": "欧元美元", "en_name": "Euro / US Dollar", "symbol": "EUR/USD",
      "category": "1", "sub_category": 4, "status": "true", "published": 1, "precision": 5,
      "usd_rate": "1.0", "leverage": 100, "current_price": 1.08533, "prev_close": 1.08512,
      "change_in_percent": 0.0194, "bid_price": 1.08527, "offer_price": "1.08539",
      "t": 1702800000123, "like": 0, "subscribe": 1, "buy_count": 1288, "sell_count": 964,
      "orders_count": 2252, "ptrade_count": null, "extra": [1, 2]}})");
  ASSERT_TRUE(model && model->product);
  const QVProduct& product = *model->product;
  EXPECT_EQ(product.id, 101);
  EXPECT_EQ(product.symbol, QStringLiteral("EUR/USD"));
  EXPECT_EQ(product.category, 1);
  EXPECT_TRUE(product.status);
  EXPECT_TRUE(product.published);
  EXPECT_EQ(product.precision, 5);
  EXPECT_EQ(product.usd_rate, 1.0);
  EXPECT_EQ(product.leverage, 100);
  EXPECT_EQ(product.offer_price, 1.08539);
  EXPECT_EQ(product.t, 1702800000123.0);
  EXPECT_FALSE(product.like);
  EXPECT_TRUE(product.subscribe);
  EXPECT_EQ(product.orders_count, 2252);
  // An explicit null (ptrade_count) and an absent key (win_rate) end in the same empty state.
  EXPECT_FALSE(product.ptrade_count);
  EXPECT_FALSE(product.win_rate);

  const auto bare = map<QVProduct>(R"({"id": 7})");
  EXPECT_FALSE(bare->status) << "a product without status counts as closed";
  EXPECT_FALSE(bare->current_price);
  EXPECT_FALSE(bare->change_in_percent);
}

// Coercion runs both ways here: the text "2031.62" becomes a number, while the number 884 becomes
// the text "884".
TEST(ProductRecordsTest, ATickCarriesItsOwnKeysAndAnyProductKey) {
  const auto tick = map<QVPushProduct>(
      R"({"price": "2031.62", "currency": "USD", "security_id": 884, "bid_price": 2031.42,
          "precision": 2, "t": 1702800001})");
  ASSERT_TRUE(tick);
  EXPECT_EQ(tick->price, 2031.62);
  EXPECT_EQ(tick->currency, QStringLiteral("USD"));
  EXPECT_EQ(tick->security_id, QStringLiteral("884"));
  EXPECT_EQ(tick->bid_price, 2031.42);
  EXPECT_EQ(tick->precision, 2);
  EXPECT_EQ(tick->t, 1702800001.0);
}

TEST(ProductRecordsTest, AMappedListArrivesSplitIntoOpenAndClosedMarkets) {
  auto list = map<QVProducts>(R"({"products": [
      {"id": 1, "status": true}, {"id": 2, "status": false},
      {"id": 3, "status": 1}, {"id": 4}]})");
  ASSERT_TRUE(list);
  EXPECT_EQ(ids(list->products), (std::vector<qint64>{1, 2, 3, 4}));
  // Product 4 has no status and so lands in the closed group beside product 2, whose status is
  // false.
  EXPECT_EQ(ids(list->openProducts), (std::vector<qint64>{1, 3}));
  EXPECT_EQ(ids(list->closeProducts), (std::vector<qint64>{2, 4}));
  EXPECT_TRUE(list->s_products.empty()) << "nothing sorts implicitly";
  // Open products come first, then closed ones, each group in arrival order: {1, 3} and {2, 4}
  // give 1, 3, 2, 4.
  list->sortProducts();
  EXPECT_EQ(ids(list->s_products), (std::vector<qint64>{1, 3, 2, 4}));
  list->sortProducts();
  EXPECT_EQ(ids(list->s_products), (std::vector<qint64>{1, 3, 2, 4})) << "no duplicates";

  // A further page is appended to the groups, which are not emptied first.
  list->setProducts(
      map<QVProducts>(R"({"products": [{"id": 5}, {"id": 6, "status": true}]})")->products);
  // The plain list is replaced by the new page, while the groups have grown to {1, 3, 6} and {2,
  // 4, 5}. Sorting therefore yields six products although products holds two.
  EXPECT_EQ(ids(list->products), (std::vector<qint64>{5, 6}));
  list->sortProducts();
  EXPECT_EQ(ids(list->s_products), (std::vector<qint64>{1, 3, 6, 2, 4, 5}));

  // An object without a products key still maps to a record, with empty lists.
  const auto empty = map<QVProducts>(R"({"msg": "none"})");
  EXPECT_TRUE(empty->products.empty());
  EXPECT_TRUE(empty->openProducts.empty());
  EXPECT_TRUE(empty->closeProducts.empty());
  empty->sortProducts();
  EXPECT_TRUE(empty->s_products.empty());
}

TEST(ProductRecordsTest, ChartPayloads) {
  const auto line = map<QVLineData>(R"({"message": {
      "stopIncr": true, "dateIdx": ["2017-05-08", "2017-05-09"],
      "banner": ["9:30", "", "15:00"],
      "list": [{"tradeDate": "2017-05-08T09:30:00+0800", "currentPrice": "1.2"},
               {"tradeDate": "2017-05-08T09:31:00+0800", "currentPrice": 1.3}]}})");
  ASSERT_TRUE(line && line->message);
  EXPECT_TRUE(line->message->stopIncr);
  EXPECT_EQ(line->message->dateIdx,
            (QStringList{QStringLiteral("2017-05-08"), QStringLiteral("2017-05-09")}));
  // The blank label stays in the list, so later labels keep their index. QString() equals both
  // null and empty text.
  EXPECT_EQ(line->message->banner.at(1), QString());
  ASSERT_EQ(line->message->list.size(), 2u);
  EXPECT_EQ(line->message->list[0]->currentPrice, 1.2);
  EXPECT_EQ(line->message->list[1]->tradeDate, QStringLiteral("2017-05-08T09:31:00+0800"));

  // In bar data message is an array of bars, whereas in line data it is an object that contains a
  // list.
  const auto bars = map<QVBarData>(R"({"message": [
      {"dt": "2017-05-08", "openPrice": 1, "closePrice": 2, "upPrice": 3, "lowPrice": 0.5},
      {"dt": "2017-05-09"}]})");
  ASSERT_TRUE(bars);
  ASSERT_EQ(bars->message.size(), 2u);
  EXPECT_EQ(bars->message[0]->lowPrice, 0.5);
  EXPECT_FALSE(bars->message[1]->openPrice);
}

}  // namespace
