// Lists come in pages of a bounded size, and no paging a client asks for reads past a list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/broker/broker_fixture.h"

namespace {

using brokertest::BrokerFixture;
using brokertest::jsonOf;

// Asks the product and order lists for ordinary, huge, negative and out-of-range pages, and checks
// which rows come back and what x-total says. The ids helper reduces an answer to its row ids in
// order, so a page can be compared with a slice of the whole list. The product test uses the rows
// already there, while the order test adds enough of its own to fill many pages.
class ListingTest : public BrokerFixture {
 protected:
  std::vector<long long> ids(const httplib::Result& answer, const char* key) {
    std::vector<long long> found;
    const auto list = jsonOf(answer);
    for (const auto& item : list.at(key).as_array())
      found.push_back(item.as_object().at("id").as_int64());
    return found;
  }
};

TEST_F(ListingTest, PagingArithmeticStaysWithinTheList) {
  const std::string forex = "/api/v2/products?sub_category=4";
  const auto all = ids(get(forex + "&per_page=100"), "products");
  const long long total = static_cast<long long>(all.size());
  // The slices below need this many rows: the case with offset 1 reads up to index 8.
  ASSERT_GT(total, 10);
  struct Case {
    std::string paging;
    long long first;  // index into the whole list; -1: an empty page
    long long count;
  };
  const std::string largest = "9223372036854775807";
  // A page starts at offset + (page - 1) * per_page, so page 2 of 4 rows with offset 1 starts at 1
  // + 4 = 5. Near the largest 64-bit number that sum would overflow, and the expected answer is an
  // empty page. Negative pages and offsets count as the start of the list, and per_page=0 still
  // gives one row.
  const Case cases[] = {
      {"&offset=" + largest + "&page=2&per_page=4", -1, 0},
      {"&offset=" + largest + "&page=1&per_page=4", -1, 0},
      {"&page=" + largest + "&per_page=4", -1, 0},
      {"&page=" + largest + "&per_page=" + largest + "&offset=" + largest, -1, 0},
      {"&offset=-9223372036854775808&page=1&per_page=4", 0, 4},
      {"&page=-3&per_page=4", 0, 4},
      {"&per_page=0", 0, 1},
      {"&page=2&per_page=4&offset=1", 5, 4},
      {"&offset=" + std::to_string(total - 1) + "&per_page=4", total - 1, 1},
      {"&offset=" + std::to_string(total) + "&per_page=4", -1, 0},
      {"&offset=1e300&per_page=4", 0, 4},
  };
  for (const Case& c : cases) {
    auto answer = get(forex + c.paging);
    ASSERT_EQ(answer->status, 200) << c.paging;
    EXPECT_EQ(answer->get_header_value("x-total"), std::to_string(total)) << c.paging;
    const auto page = ids(answer, "products");
    // The -1 must be caught here, since all.begin() - 1 is no valid position.
    if (c.first < 0) {
      EXPECT_TRUE(page.empty()) << c.paging;
    } else {
      EXPECT_EQ(page,
                std::vector<long long>(all.begin() + c.first, all.begin() + c.first + c.count))
          << c.paging;
    }
  }
}

TEST_F(ListingTest, OrderListsComeInBoundedPages) {
  constexpr long long kAdded = 20000;
  server.withStore([&](broker::Store& store) {
    for (long long i = 0; i < kAdded; ++i) {
      broker::DemoOrder order;
      order.id = 800000 + i;
      order.user_id = demoId;
      order.product_id = 101;
      order.qty = 1;
      order.filled = 1;
      order.avg_px = 1.08;
      order.status = 2;
      order.last_updated = store.now();
      store.records.orders.push_back(order);
    }
  });
  // The demo user already had five orders, two of them filled.
  auto own = get("/api/v2/orders", demoToken);
  ASSERT_EQ(own->status, 200);
  EXPECT_EQ(own->get_header_value("x-total"), std::to_string(kAdded + 5));
  const auto newest = ids(own, "orders");
  ASSERT_EQ(newest.size(), 500u) << "the whole list, a page at a time";
  EXPECT_EQ(newest.front(), 800000 + kAdded - 1) << "newest first";
  // 20005 orders at 500 a page fill 40 pages and leave 5 for page 41.
  const auto last = ids(get("/api/v2/orders?page=41", demoToken), "orders");
  EXPECT_EQ(last.size(), 5u);
  EXPECT_EQ(ids(get("/api/v2/orders?per_page=100000", demoToken), "orders").size(), 500u);

  auto one = get("/api/v2/users/" + std::to_string(demoId) + "/orders?per_page=1");
  EXPECT_EQ(ids(one, "orders").size(), 1u);
  // The total is the added orders, all filled, plus the demo's two filled ones, so this list
  // leaves out the three unfilled orders that the user's own list counts.
  EXPECT_EQ(one->get_header_value("x-total"), std::to_string(kAdded + 2));
}

}  // namespace
