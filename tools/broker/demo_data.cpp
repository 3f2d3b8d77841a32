/*
 * Assembles the store that a demo starts with. Store::demo fills it in stages, and later stages
 * read earlier ones: the notices need the products and the watchlist, and the feed orders need the
 * products and the traders. Product notices are computed from the previous close, so they follow
 * the product data.
 */
#include <cstdio>
#include <iterator>

#include "tools/broker/demo_feed.h"
#include "tools/broker/demo_funds.h"
#include "tools/broker/demo_products.h"
#include "tools/broker/random_token.h"
#include "tools/broker/store.h"

namespace broker {
namespace {

// "2026-12-17T09:30:00+0800" and the hours before it.
std::string hoursBefore(int hours) {
  // The added 14 makes the day change at midnight: 9 hours back is 00:30 on the 17th, 10 hours
  // back is 23:30 on the 16th. The month is fixed, so hours must stay within 0 to 393.
  const int day = 17 - (hours + 14) / 24;
  // The remainder of a negative number is negative in C++, so 24 is added before the second one:
  // 10 hours back gives -1, then 23.
  const int hour = ((9 - hours) % 24 + 24) % 24;
  char text[32];
  std::snprintf(text, sizeof text, "2026-12-%02dT%02d:30:00+0800", day, hour);
  return text;
}

// Price-alert notices on the watchlist's products, newest first, among a few system notices.
std::vector<DemoNotification> demoNotifications(const std::vector<long long>& watched,
                                                const Store& store) {
  const char* const system[] = {
      "您的入金申请已到账，请查看账户资金。",
      "系统将于周六 02:00 至 06:00 升级维护，届时暂停交易。",
      "新版本已发布，优化了行情刷新。",
      "欢迎使用阔维交易，完善资料可领取赠金。",
  };
  std::vector<DemoNotification> notices;
  long long id = 950001;
  int hour = 0;
  for (std::size_t i = 0; i < watched.size(); ++i) {
    // Puts a system notice before the watched products at positions 3, 10, 17 and 24, as far as
    // the list reaches. It comes before the product lookup, so an unknown product does not drop
    // it.
    if (i % 7 == 3 && i / 7 < std::size(system)) {
      notices.push_back({id++, 0, system[i / 7], false, hoursBefore(hour++), "System", {}});
    }
    const DemoProduct* product = store.findProduct(watched[i]);
    if (!product) continue;
    const bool up = i % 2 == 0;
    // Alternates 1.2 percent above and below the previous close: 100 gives 101.2, then 98.8.
    const double price = product->prev_close * (up ? 1.012 : 0.988);
    char content[256];
    std::snprintf(content, sizeof content, "%s(%s) 已%s至 %.*f，达到您设置的提醒价格。",
                  product->name.c_str(), product->symbol.c_str(), up ? "上涨" : "下跌",
                  product->precision, price);
    notices.push_back({id++, 1, content, i >= 5, hoursBefore(hour++), "Product", product->id});
  }
  return notices;
}

}  // namespace

Store Store::demo() {
  Store store;
  store.products = demoProducts();
  store.user = DemoUser{10001,
                        "demo",
                        "demo1234",
                        "13800138000",
                        "demo@example.com",
                        "/avatars/10001.png",
                        "稳健交易，长期持有。",
                        1};
  store.token = randomHex(32);
  store.account.account = "DEMO-10001";
  store.account.wilddog_token = randomRealtimeToken();
  store.account.converted_value = 500;
  store.account.book =
      PositionBook(25000, {{101, 2000, 1.08345}, {201, -10, 2036.10}, {401, 5, 183.20}});

  // Signs in with "nophone" / "demo1234" and has to bind a phone first.
  DemoMember noPhone;
  noPhone.user = DemoUser{10008, "nophone", "demo1234", "", "", "", "", 0};
  noPhone.token = randomHex(32);
  noPhone.account.account = "DEMO-10008";
  noPhone.account.wilddog_token = randomRealtimeToken();
  noPhone.account.book = PositionBook(10000);
  store.members.push_back(std::move(noPhone));

  store.records = demoRecords();
  store.funds = demoFunds(store.user.id, store.now());
  store.records.verificationCode = "123456";
  // Has to follow both the products and demoRecords: the assignment of records above replaces the
  // whole member, and a product that cannot be found gets no notice.
  store.records.notifications = demoNotifications(store.records.likes, store);
  addFeedOrders(store);
  return store;
}

}  // namespace broker
