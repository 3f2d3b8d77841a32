// The masters the rankings list beyond the traders the other screens know: their figures, their
// orders and who follows them.
#include <array>
#include <string>

#include "tools/broker/demo_records.h"
#include "tools/broker/social_sign.h"

namespace broker {
namespace {

struct Master {
  const char* name;
  const char* summary;
  bool female;
  DemoTraderStats stats;
};

// month profit, win rate, month win rate, total profit, largest daily profit, trades, month's
// trades: of both signs, and nothing at all for the newcomer.
const std::array<Master, 24> kMasters = {{
    {"全能交易员", "十个品种轮动。", false, {15.3, 61.2, 63.0, 98.4, 3980.0, 356, 41}},
    {"黄金老李", "做多黄金十年。", false, {8.4, 57.9, 59.3, 44.1, 2210.0, 188, 19}},
    {"夜盘狙击手", "只做美盘。", false, {-7.9, 35.6, 33.3, -21.4, 260.0, 97, 15}},
    {"外汇阿杰", "欧美日元都做。", false, {4.2, 54.1, 56.0, 19.7, 1120.0, 143, 18}},
    {"趋势追随者", "顺势而为。", true, {10.1, 62.7, 64.1, 61.0, 2640.0, 205, 23}},
    {"原油小王", "原油日内。", false, {-1.3, 47.5, 46.2, 2.3, 530.0, 166, 21}},
    {"白银小姐", "", true, {6.6, 58.8, 60.4, 28.9, 1450.0, 121, 13}},
    {"指数猎手", "恒指道指都看。", false, {-3.6, 44.0, 42.9, -8.8, 380.0, 88, 14}},
    {"稳赚不赔", "严格风控。", false, {1.8, 66.3, 68.0, 9.5, 420.0, 52, 6}},
    {"铜价观察家", "关注宏观。", true, {0.0, 50.0, 50.0, 0.0, 120.0, 16, 2}},
    {"日内王者", "一天十单。", false, {13.7, 59.4, 61.8, 84.6, 3370.0, 623, 77}},
    {"价值投资人", "长线持有。", false, {2.9, 71.0, 72.5, 36.2, 980.0, 41, 3}},
    {"外汇新秀", "学习中。", true, {-0.4, 48.6, 47.1, -1.2, 60.0, 35, 7}},
    {"短线小刘", "快进快出。", false, {5.5, 52.3, 53.8, 22.4, 1060.0, 287, 35}},
    {"贵金属专家", "金银比价套利。", false, {9.2, 64.4, 65.9, 49.8, 2330.0, 214, 25}},
    {"美股达人", "科技股为主。", true, {7.8, 60.6, 62.2, 39.3, 1780.0, 132, 16}},
    {"港股通", "港股打新。", false, {-2.1, 45.2, 44.0, -4.7, 290.0, 74, 9}},
    {"均线交易者", "看均线做单。", false, {3.4, 55.7, 57.3, 15.1, 760.0, 109, 12}},
    {"波浪理论", "数浪高手。", false, {-9.6, 33.1, 30.8, -26.3, 180.0, 69, 11}},
    {"保守派", "轻仓为主。", true, {0.6, 69.2, 70.0, 4.4, 150.0, 28, 3}},
    {"突破交易员", "只做突破。", false, {11.9, 58.1, 60.9, 70.2, 2890.0, 247, 30}},
    {"匿名高手", "不露脸。", false, {4.9, 53.6, 55.1, 18.0, 890.0, 96, 10}},
    {"回撤控制", "最大回撤百分之五。", true, {2.2, 62.0, 63.5, 11.8, 510.0, 63, 8}},
    {"新手上路", "还没有交易。", false, {0.0, 0.0, 0.0, 0.0, 0.0, 0, 0}},
}};

constexpr long long kFirstId = 10015;
constexpr long long kVersatile = 10015;  // trades ten products
constexpr long long kFaceless = 10036;   // has no picture
constexpr long long kNewcomer = 10038;   // has not traded yet
constexpr long long kBull = 10002;       // 金牛先生
constexpr long long kDemoUser = 10001;

const std::array<long long, 10> kTenProducts = {101, 102, 103, 201, 202, 203, 301, 401, 402, 501};
const std::array<double, 10> kTenPrices = {1.0841, 1.2705,  150.31, 2031.5, 22.91,
                                           76.95,  38512.0, 184.7,  207.9,  4.102};

double at(const char* localTime) {
  return parseLocalTime(localTime).value_or(0);
}

DemoOrder filled(long long id, long long user, long long product, int side, double qty,
                 double price, double profitRate, double when) {
  DemoOrder order;
  order.id = id;
  order.user_id = user;
  order.product_id = product;
  order.side = side;
  order.qty = qty;
  order.filled = qty;
  order.avg_px = price;
  order.status = 2;
  order.profit_rate = profitRate;
  order.cost_ratio = 10;
  order.last_updated = when;
  return order;
}

}  // namespace

void addDemoMasters(DemoRecords& records) {
  std::vector<DemoOrder> older;
  long long orderId = 690001;
  const double start = at("2026-12-01 09:00:00");
  for (std::size_t i = 0; i < kMasters.size(); ++i) {
    const Master& master = kMasters[i];
    const long long id = kFirstId + static_cast<long long>(i);
    records.traders.push_back(DemoRecords::Trader{
        id, master.name,
        id == kFaceless ? std::string() : "/avatars/" + std::to_string(id) + ".png", master.summary,
        master.female, master.stats});
    // Each follows the next master and is followed by the one before; all but two follow the
    // demo user, who has 25 fans with the three traders before them.
    if (id != kNewcomer && id != kFaceless) records.follows.follow(id, kDemoUser);
    records.follows.follow(id, kFirstId + static_cast<long long>((i + 1) % kMasters.size()));

    if (id == kNewcomer) continue;
    const double day = start + 86400.0 * static_cast<double>(i % 9);
    if (id == kVersatile) {
      for (std::size_t p = 0; p < kTenProducts.size(); ++p)
        older.push_back(filled(orderId++, id, kTenProducts[p], p % 2 ? 2 : 1, 1 + p, kTenPrices[p],
                               p % 3 ? 1.8 : -0.6, day + 600.0 * static_cast<double>(p)));
      continue;
    }
    const std::size_t first = i % kTenProducts.size();
    const std::size_t second = (i + 3) % kTenProducts.size();
    older.push_back(filled(orderId++, id, kTenProducts[first], 1, 2, kTenPrices[first],
                           master.stats.month_profit_rate / 4, day));
    older.push_back(filled(orderId++, id, kTenProducts[second], 2, 1, kTenPrices[second],
                           -master.stats.month_profit_rate / 8, day + 3600));
  }
  // 金牛先生's long run of gold orders, before his two latest.
  for (int n = 0; n < 23; ++n)
    older.push_back(filled(orderId++, kBull, 201, n % 3 ? 1 : 2, 1 + n % 4, 2010.0 + 1.25 * n,
                           n % 4 ? 2.5 - 0.3 * n : -1.4, at("2026-12-12 09:30:00") + 1800.0 * n));
  // The demo user follows a third trader.
  records.follows.follow(kDemoUser, 10014);
  // Oldest first: these all come before the orders the other screens know.
  records.orders.insert(records.orders.begin(), older.begin(), older.end());
}

}  // namespace broker
