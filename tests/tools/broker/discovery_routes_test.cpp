/*
 * Checks what the discovery screen loads: banners, document pages, the feed of traders' orders and
 * the hottest products. Each test reads a list route and then follows the addresses in it back to
 * the same server, so a record that points at nothing fails. Absolute addresses are cut down to
 * paths by `pathOf`, and picture sizes are read straight from the PNG header by `pngSize`. The
 * tests also pin the variety of the demo data, such as a closed market and a trader without a
 * record, by collecting flags over a whole list and checking them after the loop.
 */
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <regex>
#include <set>
#include <string>

#include "broker_fixture.h"

namespace {

using brokertest::BrokerFixture;
using brokertest::jsonOf;
using brokertest::number;
namespace json = boost::json;

class DiscoveryRoutesTest : public BrokerFixture {
 protected:
  // The path of one of the broker's own absolute addresses.
  std::string pathOf(const json::value& address) const {
    const std::string text(address.as_string());
    const std::string base = server.baseUrl();
    // `rfind` from position 0 can match only at the very start, which makes it a prefix test. An
    // address on another host is reported here, before its first characters are cut off blindly.
    EXPECT_EQ(text.rfind(base, 0), 0u) << text;
    return text.substr(base.size());
  }

  static std::pair<unsigned, unsigned> pngSize(const std::string& png) {
    // 24 bytes reach to the end of the height field. The comparison skips the first signature
    // byte, which is not text. Anything else yields {0, 0}, a size no banner is expected to have.
    if (png.size() < 24 || png.compare(1, 3, "PNG") != 0) return {0, 0};
    const auto word = [&](std::size_t at) {
      // PNG stores numbers with the highest byte first: 00 00 02 EE is 2 * 256 + 238 = 750. The
      // cast to `unsigned char` is needed because a plain `char` may be signed, and EE would then
      // turn negative and fill the upper bits.
      return (unsigned(static_cast<unsigned char>(png[at])) << 24) |
             (unsigned(static_cast<unsigned char>(png[at + 1])) << 16) |
             (unsigned(static_cast<unsigned char>(png[at + 2])) << 8) |
             unsigned(static_cast<unsigned char>(png[at + 3]));
    };
    // Width and height follow the 8-byte signature and the 8 bytes of length and type that open
    // the first chunk.
    return {word(16), word(20)};
  }
};

TEST_F(DiscoveryRoutesTest, FiveBannersOfEveryKindWithPicturesTheBrokerServes) {
  const auto answer = get("/api/v2/banners");
  ASSERT_EQ(answer->status, 200);
  const json::array banners = jsonOf(answer).at("banners").as_array();
  ASSERT_EQ(banners.size(), 5u);

  std::set<std::string> targets;
  for (const json::value& value : banners) {
    const json::object& banner = value.as_object();
    ASSERT_TRUE(banner.contains("id") && banner.contains("title") && banner.contains("url"));
    const std::string type(banner.at("type").as_string());
    // `push_key` is read only for banners that open a screen of the app; a web banner need not
    // have one, and `at` would throw.
    targets.insert(type == "h5" ? "h5" : "app " + std::string(banner.at("push_key").as_string()));

    const auto picture = get(pathOf(banner.at("url")));
    ASSERT_EQ(picture->status, 200);
    EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");
    EXPECT_EQ(pngSize(picture->body), std::make_pair(750u, 278u));

    if (type == "h5") {
      const auto page = get(pathOf(banner.at("link")));
      EXPECT_EQ(page->status, 200);
    }
    if (banner.contains("push_key") && banner.at("push_key") == "1") {
      const json::object& option = banner.at("option").as_object();
      EXPECT_EQ(number(option.at("product_id")), 201);
      EXPECT_EQ(option.at("chart_symbol"), "XAU/USD");
      EXPECT_TRUE(option.contains("chart_name") && option.contains("chart_sub_category"));
    }
    if (banner.contains("push_key") && banner.at("push_key") == "3") {
      const json::object& option = banner.at("option").as_object();
      EXPECT_EQ(option.at("faq_title"), "关于交易");
      EXPECT_EQ(pathOf(option.at("faq_url")), "/live_about_trade");
    }
  }
  // Five banners and five different targets, so each kind occurs exactly once.
  EXPECT_EQ(targets, (std::set<std::string>{"h5", "app 1", "app 3", "app 14", "app 10"}));

  // Past the last picture, before the first, not a number, and the wrong extension.
  for (const char* unknown :
       {"/banners/6.png", "/banners/0.png", "/banners/one.png", "/banners/1.jpg"})
    EXPECT_EQ(get(unknown)->status, 404) << unknown;
}

TEST_F(DiscoveryRoutesTest, TheDocumentPagesAreShortHtmlWithoutScripts) {
  const std::pair<const char*, const char*> pages[] = {
      {"/live_useragreement", "阔维用户使用协议"}, {"/live_disclaimer", "阔维免责声明"},
      {"/live_help", "国外券商帮助文档"},          {"/live_about_account", "关于账户"},
      {"/live_about_trade", "关于交易"},           {"/live_about_fund", "关于资金"},
      {"/live_h5_guide", "新手入门指南"},
  };
  for (const auto& [path, title] : pages) {
    SCOPED_TRACE(path);
    const auto page = get(path);
    ASSERT_EQ(page->status, 200);
    // Only the beginning is compared, which leaves room for a charset after the type.
    EXPECT_EQ(page->get_header_value("Content-Type").rfind("text/html", 0), 0u);
    EXPECT_NE(page->body.find(std::string("<title>") + title + "</title>"), std::string::npos);
    EXPECT_NE(page->body.find("<style>"), std::string::npos);
    // Searched without the closing ">", so a tag with attributes is found as well.
    EXPECT_EQ(page->body.find("<script"), std::string::npos);
  }
}

TEST_F(DiscoveryRoutesTest, TheFeedPagesThroughTheTradersOrdersStampedAsItReadsThem) {
  const std::regex stamp(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d{4})");
  std::vector<json::object> orders;
  const auto first = get("/api/v2/orders/feeds?page=1&per_page=20&offset=0");
  ASSERT_EQ(first->status, 200);
  const int pages = std::stoi(first->get_header_value("x-total-pages"));
  EXPECT_GE(pages, 3);
  for (int page = 1; page <= pages; ++page) {
    // `offset` stays 0 while `page` moves, so the page number alone must choose the rows. If it
    // were ignored, page two would start again with the latest order and break the order check
    // below.
    const auto answer =
        get("/api/v2/orders/feeds?per_page=20&offset=0&page=" + std::to_string(page));
    EXPECT_EQ(answer->get_header_value("x-page"), std::to_string(page));
    const json::object body = jsonOf(answer);
    for (const json::value& order : body.at("orders").as_array())
      orders.push_back(order.as_object());
  }
  ASSERT_GE(orders.size(), 45u);

  std::set<long long> sides;
  bool closedMarket = false;
  bool traderWithoutRecord = false;
  // Sorts after any stamp of a present-day year, so the first order passes. `substr` simply
  // returns the four characters there are.
  std::string previous = "9999";
  for (const json::object& order : orders) {
    const std::string updated(order.at("last_updated").as_string());
    EXPECT_TRUE(std::regex_match(updated, stamp)) << updated;
    // The first 19 characters are date and time without the offset. Compared as text they sort by
    // time, as long as all stamps share one offset.
    EXPECT_LE(updated.substr(0, 19), previous.substr(0, 19)) << "latest first";
    previous = updated;
    EXPECT_EQ(order.at("status"), 2);
    sides.insert(order.at("side").to_number<long long>());
    // These flags need only one order each in the whole feed; they make sure the demo data gives
    // the screen its special cases to draw.
    closedMarket = closedMarket || order.at("product").at("status") == false;
    const json::object& user = order.at("user").as_object();
    if (!user.contains("max_profit") && !user.contains("winning_percentage"))
      traderWithoutRecord = true;
    // One trader has no picture.
    if (!user.at("avatar_url").as_string().empty())
      EXPECT_EQ(pathOf(user.at("avatar_url")),
                "/avatars/" + std::to_string(user.at("id").to_number<long long>()) + ".png");
  }
  EXPECT_EQ(sides, (std::set<long long>{1, 2}));
  EXPECT_TRUE(closedMarket);
  EXPECT_TRUE(traderWithoutRecord);
  const auto avatar = get(pathOf(orders.front().at("user").at("avatar_url")));
  EXPECT_EQ(avatar->status, 200);

  // The trading tab's own order rows keep the store's local form.
  const auto mine = get("/api/v2/orders", demoToken);
  const json::array own = jsonOf(mine).at("orders").as_array();
  ASSERT_FALSE(own.empty());
  EXPECT_TRUE(std::regex_match(std::string(own[0].at("last_updated").as_string()),
                               std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")));
}

TEST_F(DiscoveryRoutesTest, TheFiveHottestHoldAClosedMarketAndASellDominatedProduct) {
  const json::array hot = jsonOf(get("/api/v2/products/hot")).at("products").as_array();
  ASSERT_EQ(hot.size(), 5u) << "five by default";
  bool closed = false;
  bool sold = false;
  // Larger than any order count, so the first product passes; ties are allowed after it.
  double previous = 1e18;
  for (const json::value& value : hot) {
    const json::object& product = value.as_object();
    closed = closed || product.at("status") == false;
    const double buys = number(product.at("buy_count"));
    const double sells = number(product.at("sell_count"));
    sold = sold || sells > buys;
    // The total is not a figure of its own: it must equal buys plus sells, the same sum the list
    // is sorted by.
    EXPECT_EQ(number(product.at("orders_count")), buys + sells);
    EXPECT_LE(buys + sells, previous) << "most traded first";
    previous = buys + sells;
  }
  EXPECT_TRUE(closed);
  EXPECT_TRUE(sold);
  EXPECT_EQ(jsonOf(get("/api/v2/products/hot?limit=1")).at("products").as_array().size(), 1u);
}

}  // namespace
