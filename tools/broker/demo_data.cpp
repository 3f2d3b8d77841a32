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
  const int day = 17 - (hours + 14) / 24;
  const int hour = ((9 - hours) % 24 + 24) % 24;
  char text[32];
  std::snprintf(text, sizeof text, "2026-12-%02dT%02d:30:00+0800", day, hour);
  return text;
}

// The system notices (23: a page of 20 and one of 3) and the price-alert notices on the
// watchlist's products, newest first and taking turns; the newest two system notices and five
// alerts are unread.
std::vector<DemoNotification> demoNotifications(const std::vector<long long>& watched,
                                                const Store& store) {
  const char* const system[] = {
      "您的入金申请已到账，请查看账户资金。",
      "系统将于周六 02:00 至 06:00 升级维护，届时暂停交易。",
      "新版本已发布，优化了行情刷新。",
      "欢迎使用阔维交易，完善资料可领取赠金。",
      "您的出金申请已受理，预计1至2个工作日到账。",
      "圣诞假期期间美股休市安排已更新，请留意交易时间。",
      "账户安全提醒：请勿向他人透露登录密码和验证码。",
      "本周五公布非农数据，行情波动可能加大，请注意风险。",
      "赠金任务已更新，完成首笔交易可领取20美元赠金。",
      "您的实名认证已通过审核。",
      "邀请好友注册并入金，双方均可获得奖励。",
      "原油合约即将换月，请留意持仓。",
      "港股将于12月24日下午休市。",
      "交易大赛第二季报名开始，前十名可获得丰厚奖金。",
      "您设置的报价提醒已生效。",
      "平台已支持支付宝快捷入金。",
      "部分外汇品种的点差已下调。",
      "保证金比例低于50%时将触发强制平仓，请及时补充保证金。",
      "客服热线服务时间调整为每日 08:00 至 24:00。",
      "元旦假期期间入金将顺延至节后处理。",
      "黄金现货交易时间调整通知。",
      "您的账户已升级为高级账户。",
      "感谢您的反馈，我们已修复行情图表显示的问题。",
  };
  std::vector<DemoNotification> notices;
  long long id = 950001;
  int hour = 0;
  std::size_t told = 0;
  for (std::size_t i = 0; i < watched.size() || told < std::size(system); ++i) {
    if (told < std::size(system)) {
      notices.push_back({id++, 0, system[told], told >= 2, hoursBefore(hour++), "System", {}});
      ++told;
    }
    if (i >= watched.size()) continue;
    const DemoProduct* product = store.findProduct(watched[i]);
    if (!product) continue;
    const bool up = i % 2 == 0;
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
  store.records.notifications = demoNotifications(store.records.likes, store);
  addFeedOrders(store);
  return store;
}

}  // namespace broker
