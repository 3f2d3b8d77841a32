// The demo's products, notices, charts and chart pages as the market and detail screens read
// them.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>

#include "tests/tools/broker/broker_fixture.h"
#include "tools/broker/pinyin.h"

namespace {

using brokertest::BrokerFixture;
using brokertest::jsonOf;

// Reads products, notices, candles, the HTML chart page and search results over HTTP, and holds
// them to what the screens rely on: row order, paging headers, status codes and the marks of the
// signed-in user. The wholeMarket helper joins a market's pages into one list, so ordering can be
// checked across page borders. Most tests walk a table of cases and name the case in the failure
// text. The last test leaves HTTP aside and runs the pinyin functions over the stored product
// names.
class MarketDataTest : public BrokerFixture {
 protected:
  // Every product of one market, paging 20 at a time as the quote lists do.
  boost::json::array wholeMarket(int subCategory) {
    boost::json::array all;
    // The loop normally ends at the page whose x-page equals x-total-pages. The bound of nine
    // pages, 180 rows, keeps a wrong header from making it run forever.
    for (int page = 1; page < 10; ++page) {
      auto answer = get("/api/v2/products?sub_category=" + std::to_string(subCategory) +
                        "&page=" + std::to_string(page) + "&per_page=20&offset=0");
      const auto body = jsonOf(answer);
      for (const auto& product : body.at("products").as_array())
        all.push_back(product);
      if (answer->get_header_value("x-page") == answer->get_header_value("x-total-pages")) break;
    }
    return all;
  }
};

TEST_F(MarketDataTest, EveryMarketPagesOpenProductsFirstAndHasClosedOnes) {
  struct Case {
    int subCategory;
    std::size_t atLeast;
  };
  // The counts are minimums. Markets 0 and 4 need at least 25 rows, more than one page of 20, so
  // their order is also checked across a page border.
  const Case cases[] = {{0, 25}, {1, 3}, {2, 3}, {3, 3}, {4, 25}, {5, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subCategory);
    const auto products = wholeMarket(c.subCategory);
    EXPECT_GE(products.size(), c.atLeast);
    bool closedSeen = false;
    for (const auto& product : products) {
      const auto& fields = product.as_object();
      EXPECT_EQ(fields.at("sub_category"), c.subCategory);
      const bool open = fields.at("status").as_bool();
      // closedSeen stays true once set, so an open product anywhere after the first closed one
      // fails, even on a later page.
      EXPECT_FALSE(open && closedSeen) << "an open product after a closed one";
      closedSeen = closedSeen || !open;
    }
    // Without a closed product the order check above would pass with nothing to compare.
    EXPECT_TRUE(closedSeen);
  }
  auto head = jsonOf(get("/api/v2/products/head")).at("products").as_array();
  ASSERT_EQ(head.size(), 3u);
  for (const auto& index : head)
    EXPECT_EQ(index.as_object().at("sub_category"), 3);
  auto watchlist = get("/api/v2/products/likes?page=2&per_page=20&offset=0", demoToken);
  EXPECT_EQ(watchlist->get_header_value("x-total"), "25");
  // 25 watched products at 20 a page leave 5 for page 2.
  EXPECT_EQ(jsonOf(watchlist).at("products").as_array().size(), 5u);
}

TEST_F(MarketDataTest, NoticesPageByCategoryWithTheirHeaders) {
  struct Case {
    const char* query;
    std::size_t rows;
    const char* total;
    const char* totalPages;
  };
  // Category 1 has 25 notices and category 0 has 4, so asking without a category gives 29, which
  // takes three pages of 10. A page past the end is still a 200 with the same totals and no rows.
  const Case cases[] = {
      {"page=1&per_page=20&offset=0&category=1", 20, "25", "2"},
      {"page=2&per_page=20&offset=0&category=1", 5, "25", "2"},
      {"page=3&per_page=20&offset=0&category=1", 0, "25", "2"},
      {"page=1&per_page=20&offset=0&category=0", 4, "4", "1"},
      {"page=1&per_page=10&offset=0", 10, "29", "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    auto answer = get(std::string("/api/v2/notifications?") + c.query, demoToken);
    ASSERT_EQ(answer->status, 200);
    EXPECT_EQ(jsonOf(answer).at("notifications").as_array().size(), c.rows);
    EXPECT_EQ(answer->get_header_value("x-total"), c.total);
    EXPECT_EQ(answer->get_header_value("x-total-pages"), c.totalPages);
  }
  EXPECT_EQ(get("/api/v2/notifications?page=1&per_page=20&offset=0&category=1")->status, 401);

  // The zone is four digits without a colon, as in +0800. regex_match wants the whole string to
  // fit, so trailing text such as fractions of a second would fail.
  const std::regex stamp(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d{4})");
  auto notices = jsonOf(get("/api/v2/notifications?page=1&per_page=100", demoToken));
  for (const auto& each : notices.at("notifications").as_array()) {
    const auto& notice = each.as_object();
    EXPECT_TRUE(std::regex_match(std::string(notice.at("created_at").as_string()), stamp));
    if (notice.at("category") == 1) {
      const auto product = notice.at("notificationable_id").as_int64();
      EXPECT_EQ(get("/api/v2/products/" + std::to_string(product))->status, 200)
          << "a price-alert notice names a product";
      EXPECT_EQ(notice.at("category_name"), "报价提醒");
    } else {
      // The key must be absent altogether: contains is also true for a key that holds null.
      EXPECT_FALSE(notice.contains("notificationable_id"));
    }
  }
}

TEST_F(MarketDataTest, WithATokenAProductCarriesTheUsersWatchlistAndAlertMarks) {
  struct Case {
    const char* name;
    long long id;
    bool searched;  // found by a search for its symbol instead of asked for by id
    bool token;
    bool like;
    int subscribe;
  };
  // Product 201 is asked for by id and by search, each with and without a token, so a difference
  // in its marks within either pair can come only from the token.
  const Case cases[] = {
      {"watched and alerted", 201, false, true, true, 1},
      {"watched", 101, false, true, true, 0},
      {"neither", 426, false, true, false, 0},
      {"signed out", 201, false, false, false, 0},
      {"found signed in", 201, true, true, true, 1},
      {"found signed out", 201, true, false, false, 0},
  };
  for (const Case& c : cases) {
    // The encoded key reads q[name_or_symbol_or_en_name_cont] and the encoded word XAU/USD.
    const std::string path =
        c.searched ? "/api/v2/products/search?q%5Bname_or_symbol_or_en_name_cont%5D=XAU%2FUSD"
                   : "/api/v2/products/" + std::to_string(c.id);
    auto answer = get(path, c.token ? demoToken : "");
    ASSERT_EQ(answer->status, 200) << c.name;
    const auto body = jsonOf(answer);
    // A search answers a list under "products", a lookup by id a single object under "product".
    // The searched cases also need the match to come first in its list.
    const auto product = c.searched ? body.at("products").as_array().at(0).as_object()
                                    : body.at("product").as_object();
    EXPECT_EQ(product.at("id"), c.id) << c.name;
    EXPECT_EQ(product.at("like"), c.like) << c.name;
    EXPECT_EQ(product.at("subscribe"), c.subscribe) << c.name;
  }
}

TEST_F(MarketDataTest, WeekAndMonthCandlesComeNewestFirstDayCandlesOldestFirst) {
  struct Case {
    const char* mode;
    bool newestFirst;
  };
  for (const Case& c : {Case{"1day", false}, Case{"1week", true}, Case{"1month", true}}) {
    auto answer = get(std::string("/api/v2/products/chart?code=XAU%2FUSD&mode=") + c.mode);
    ASSERT_EQ(answer->status, 200) << c.mode;
    const auto candles = jsonOf(answer).at("message").as_array();
    // With a single candle, first and last would be equal and the day case would pass without
    // showing any order.
    ASSERT_GE(candles.size(), 2u);
    const std::string first(candles.front().as_object().at("dt").as_string());
    const std::string last(candles.back().as_object().at("dt").as_string());
    // Compares the stamps as text, which follows time only while dt runs from the year down to
    // smaller units at a fixed width.
    EXPECT_EQ(first > last, c.newestFirst) << c.mode << ": " << first << " .. " << last;
  }
  EXPECT_EQ(get("/api/v2/products/chart?code=NOPE&mode=1day")->status, 404);
  EXPECT_EQ(get("/api/v2/products/chart?mode=1day")->status, 404);
}

TEST_F(MarketDataTest, TheWebChartPageDrawsTheRecentClosesForAKnownProduct) {
  auto page = get("/live/products/101/chart");
  ASSERT_EQ(page->status, 200);
  EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
  EXPECT_NE(page->body.find("欧元美元 (EUR/USD)"), std::string::npos);
  // Counts bars by their exact markup, with the class before the style and a height in whole
  // pixels. A bar written in another way would not be counted, and the total would fall short of
  // 30.
  const std::regex bar(R"(class="bar" style="height:\d+px")");
  EXPECT_EQ(std::distance(std::sregex_iterator(page->body.begin(), page->body.end(), bar),
                          std::sregex_iterator()),
            30);
  EXPECT_NE(page->body.find("class=\"portrait\""), std::string::npos);
  auto landscape = get("/live/products/101/chart?isLandscape=1");
  ASSERT_EQ(landscape->status, 200);
  EXPECT_NE(landscape->body.find("class=\"landscape\""), std::string::npos);
  // The last path starts with a known id, so a parser that stops at the first letter would wrongly
  // serve product 101.
  for (const char* missing :
       {"/live/products/999/chart", "/live/products/abc/chart", "/live/products/101x/chart"})
    EXPECT_EQ(get(missing)->status, 404) << missing;
}

// The search field promises code, name, full pinyin and initials ("请输入股票代码/全拼/首字母").
TEST_F(MarketDataTest, ASearchFindsAProductByCodeNameFullPinyinOrInitials) {
  // Only the first result is checked, as a word may match other products too. "huangjin" is the
  // end of "xianhuohuangjin", so a reading has to match inside a name and not only at its start,
  // and "HuangJin" shows that case does not matter.
  const struct {
    const char* word;  // as the query carries it
    const char* first;
  } cases[] = {
      {"huangjin", "XAU/USD"}, {"HuangJin", "XAU/USD"},
      {"xhhj", "XAU/USD"},     {"%E9%BB%84%E9%87%91", "XAU/USD"},
      {"XAU", "XAU/USD"},      {"tesila", "TSLA"},
      {"myry", "USD/JPY"},     {"ouyuanmeiyuan", "EUR/USD"},
  };
  for (const auto& c : cases) {
    auto answer =
        get(std::string("/api/v2/products/search?q%5Bname_or_symbol_or_en_name_cont%5D=") + c.word);
    ASSERT_EQ(answer->status, 200) << c.word;
    const auto products = jsonOf(answer).at("products").as_array();
    ASSERT_FALSE(products.empty()) << c.word;
    EXPECT_EQ(products.at(0).as_object().at("symbol"), c.first) << c.word;
  }
  auto none = get("/api/v2/products/search?q%5Bname_or_symbol_or_en_name_cont%5D=zzzq");
  EXPECT_TRUE(jsonOf(none).at("products").as_array().empty());
}

TEST_F(MarketDataTest, EveryChineseCharacterOfAProductNameHasItsReading) {
  server.withStore([](broker::Store& store) {
    for (const auto& product : store.products) {
      const std::string pinyin = broker::fullPinyin(product.name);
      // Characters outside ASCII are made of bytes from 0x80 up in UTF-8, so one such byte left
      // over means a character got no reading. The cast is needed where char is signed: those
      // bytes would be negative and pass the comparison.
      EXPECT_TRUE(std::all_of(pinyin.begin(), pinyin.end(),
                              [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
          << product.name << " reads " << pinyin;
      // all_of is true for an empty string, so an empty reading needs its own check.
      EXPECT_FALSE(pinyin.empty()) << product.name;
    }
  });
  EXPECT_EQ(broker::fullPinyin("现货黄金"), "xianhuohuangjin");
  EXPECT_EQ(broker::pinyinInitials("招商银行"), "zsyh");
  // Text that is not Chinese stays as it is, hyphen and capital letter included.
  EXPECT_EQ(broker::pinyinInitials("美团-W"), "mt-W");
}

}  // namespace
