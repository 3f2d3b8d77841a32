// The demo's products: enough of each market for the quote lists to page, and closed markets
// in every one.
#include "tools/broker/demo_products.h"

#include "tools/broker/store.h"

namespace broker {
namespace {

// Made-up but steady order counts, so the hot list and the buy-sell split have something to
// show.
long long buyCount(long long id) {
  // For the positive ids used here the remainder runs from 0 to 1899, so a count lies between 120
  // and 2019 and is never zero. Product 101 gives 101 * 7919 = 799819, remainder 1819, count 1939.
  // 7919 and 1900 share no factor, so two ids less than 1900 apart get different counts.
  return 120 + (id * 7919) % 1900;
}

// Has a multiplier and a range of its own, so the share of buyers varies from product to product:
// product 101 has 1939 bought against 1061 sold. The one exception goes by number, not by symbol,
// so it must follow the stock if its row in demoProducts() is renumbered.
long long sellCount(long long id) {
  // Boeing is sold far more than bought and is the most traded, so the hot list's head shows
  // the sell side.
  constexpr long long kBoeing = 421;
  // 2450 puts product 421 first whatever the other ids are: with buyCount(421) = 1419 its total is
  // 3869, while another product reaches at most 2019 + 1789 = 3808. Widening either range or
  // lowering this number can cost it that place, so redo the sum when changing one of them.
  if (id == kBoeing) return 2450;
  // The remainder is 0 to 1699, which gives 90 to 1789.
  return 90 + (id * 6271) % 1700;
}

// One product; its quantities are units (a share, an ounce, a euro).
DemoProduct product(long long id, const char* name, const char* en_name, const char* symbol,
                    int category, int sub_category, bool open, int precision, double usd_rate,
                    int leverage, double prev_close, double spread) {
  // The values go in by position, so they must keep the order in which DemoProduct takes them.
  // Neighbours of the same type, such as prev_close and spread or the two counts, would compile
  // just as well if swapped. The eighth value is true for every product and cannot be chosen by
  // the caller. The counts depend on the id alone, so a product has the same ones on every call.
  return DemoProduct{id,           name,       en_name, symbol,       category,
                     sub_category, open,       true,    precision,    usd_rate,
                     leverage,     prev_close, spread,  buyCount(id), sellCount(id)};
}

// Names for the `open` argument: in the long positional rows below a bare true or false would not
// tell what it switches.
constexpr bool kOpen = true;
constexpr bool kClosed = false;

// Forex pairs: leverage 100; `usd_rate` turns the quote currency into dollars.
DemoProduct pair(long long id, const char* name, const char* en_name, const char* symbol, bool open,
                 int precision, double usd_rate, double prev_close, double spread) {
  // The rate belongs to the second currency of the pair, not the first: EUR/GBP takes the pound's
  // rate and EUR/USD takes 1.0. For USD/JPY a move of 0.016 on 1000 units is 16 yen, and 16 *
  // 0.00666 is about 0.11 dollars. Category 1 with sub-category 4 marks all pairs.
  return product(id, name, en_name, symbol, 1, 4, open, precision, usd_rate, 100, prev_close,
                 spread);
}

// The rate is 1.0 because these shares are quoted in dollars. All of them have two decimals,
// leverage 10 and the same absolute spread of 0.04, which weighs more on a cheap share: about
// 0.49% of NIO at 8.22, under 0.01% of NVIDIA at 495.22. A share that needs other values has to
// call product() directly.
DemoProduct usStock(long long id, const char* name, const char* en_name, const char* symbol,
                    bool open, double prev_close) {
  return product(id, name, en_name, symbol, 4, 0, open, 2, 1.0, 10, prev_close, 0.04);
}

}  // namespace

// Builds a new list on each call. The hundreds of an id equal the category, as in 427 / 100 = 4
// for a US stock, and a new row should keep to that. The orders, the watchlist and the price alert
// in demo_records.cpp name products by these ids, so renumbering a row here makes them point at
// another product or at none.
std::vector<DemoProduct> demoProducts() {
  // Dollars for one unit of the currency. For currencies quoted per dollar this is the rounded
  // reciprocal of the pair's previous close below: 1 / 150.213 gives 0.00666 for the yen. Nothing
  // derives it, so a changed close needs a new rate by hand.
  constexpr double kJpy = 0.00666;
  constexpr double kCad = 0.7365;
  constexpr double kChf = 1.1334;
  // Here the dollar is the quote currency, so the rate is the close itself, rounded and not
  // inverted: AUD/USD at 0.65842 gives 0.6584. The pound and the New Zealand dollar work the same
  // way.
  constexpr double kAud = 0.6584;
  constexpr double kGbp = 1.2703;
  constexpr double kNzd = 0.6103;
  // Serves the Hang Seng index and the Hong Kong shares as well as USD/HKD: a share at 72.65 is
  // about 9.30 dollars.
  constexpr double kHkd = 0.128;
  // One rate for both the offshore yuan pair and the A shares.
  constexpr double kCny = 0.139;
  // In the rows that call product() the two numbers after the symbol are the category and
  // sub-category, and the two after the open flag are the precision and the dollar rate. Closes
  // and spreads are in the quote currency and have no more decimals than the row's precision.
  return {
      pair(101, "欧元美元", "Euro / US Dollar", "EUR/USD", kOpen, 5, 1.0, 1.08512, 0.00012),
      pair(102, "英镑美元", "British Pound / US Dollar", "GBP/USD", kOpen, 5, 1.0, 1.27034,
           0.00018),
      pair(103, "美元日元", "US Dollar / Japanese Yen", "USD/JPY", kOpen, 3, kJpy, 150.213, 0.016),
      pair(104, "澳元美元", "Australian Dollar / US Dollar", "AUD/USD", kOpen, 5, 1.0, 0.65842,
           0.00014),
      pair(105, "纽元美元", "New Zealand Dollar / US Dollar", "NZD/USD", kOpen, 5, 1.0, 0.61025,
           0.00018),
      pair(106, "美元加元", "US Dollar / Canadian Dollar", "USD/CAD", kOpen, 5, kCad, 1.35780,
           0.00020),
      pair(107, "美元瑞郎", "US Dollar / Swiss Franc", "USD/CHF", kOpen, 5, kChf, 0.88230, 0.00016),
      pair(108, "欧元英镑", "Euro / British Pound", "EUR/GBP", kOpen, 5, kGbp, 0.85420, 0.00016),
      pair(109, "欧元日元", "Euro / Japanese Yen", "EUR/JPY", kOpen, 3, kJpy, 162.995, 0.022),
      pair(110, "英镑日元", "British Pound / Japanese Yen", "GBP/JPY", kOpen, 3, kJpy, 190.822,
           0.030),
      pair(111, "欧元澳元", "Euro / Australian Dollar", "EUR/AUD", kOpen, 5, kAud, 1.64810,
           0.00030),
      pair(112, "欧元瑞郎", "Euro / Swiss Franc", "EUR/CHF", kOpen, 5, kChf, 0.95740, 0.00020),
      pair(113, "澳元日元", "Australian Dollar / Japanese Yen", "AUD/JPY", kOpen, 3, kJpy, 98.905,
           0.024),
      pair(114, "加元日元", "Canadian Dollar / Japanese Yen", "CAD/JPY", kOpen, 3, kJpy, 110.630,
           0.026),
      pair(115, "瑞郎日元", "Swiss Franc / Japanese Yen", "CHF/JPY", kOpen, 3, kJpy, 170.250,
           0.032),
      pair(116, "英镑澳元", "British Pound / Australian Dollar", "GBP/AUD", kOpen, 5, kAud, 1.92940,
           0.00040),
      pair(117, "英镑瑞郎", "British Pound / Swiss Franc", "GBP/CHF", kOpen, 5, kChf, 1.12080,
           0.00032),
      pair(118, "澳元加元", "Australian Dollar / Canadian Dollar", "AUD/CAD", kOpen, 5, kCad,
           0.89400, 0.00026),
      pair(119, "澳元纽元", "Australian Dollar / New Zealand Dollar", "AUD/NZD", kOpen, 5, kNzd,
           1.07890, 0.00030),
      pair(120, "欧元加元", "Euro / Canadian Dollar", "EUR/CAD", kOpen, 5, kCad, 1.47340, 0.00030),
      pair(121, "英镑加元", "British Pound / Canadian Dollar", "GBP/CAD", kOpen, 5, kCad, 1.72490,
           0.00040),
      pair(122, "纽元日元", "New Zealand Dollar / Japanese Yen", "NZD/JPY", kOpen, 3, kJpy, 91.668,
           0.030),
      pair(123, "美元新元", "US Dollar / Singapore Dollar", "USD/SGD", kOpen, 5, 0.7451, 1.34210,
           0.00030),
      pair(124, "美元港币", "US Dollar / Hong Kong Dollar", "USD/HKD", kOpen, 5, kHkd, 7.81230,
           0.00050),
      pair(125, "美元离岸人民币", "US Dollar / Offshore Yuan", "USD/CNH", kOpen, 5, kCny, 7.19750,
           0.00080),
      pair(126, "美元土耳其里拉", "US Dollar / Turkish Lira", "USD/TRY", kClosed, 5, 0.03235,
           30.91200, 0.01200),
      pair(127, "美元南非兰特", "US Dollar / South African Rand", "USD/ZAR", kClosed, 5, 0.05327,
           18.77200, 0.00900),

      product(201, "现货黄金", "Spot Gold", "XAU/USD", 2, 5, kOpen, 2, 1.0, 100, 2031.45, 0.40),
      product(202, "现货白银", "Spot Silver", "XAG/USD", 2, 5, kOpen, 3, 1.0, 100, 22.851, 0.030),
      product(203, "美原油", "US Crude Oil", "USOIL", 2, 5, kOpen, 2, 1.0, 50, 76.42, 0.05),
      product(204, "布伦特原油", "Brent Crude Oil", "UKOIL", 2, 5, kOpen, 2, 1.0, 50, 81.37, 0.05),
      product(205, "天然气", "Natural Gas", "NGAS", 2, 5, kOpen, 3, 1.0, 20, 2.541, 0.006),
      product(206, "现货铂金", "Spot Platinum", "XPT/USD", 2, 5, kOpen, 2, 1.0, 50, 912.30, 1.20),
      product(207, "美铜", "US Copper", "COPPER", 2, 5, kClosed, 4, 1.0, 50, 3.8425, 0.0030),
      product(208, "现货钯金", "Spot Palladium", "XPD/USD", 2, 5, kClosed, 2, 1.0, 50, 1015.50,
              2.50),

      // The first three are the index head of the stocks page.
      product(301, "道琼斯指数", "Dow Jones Industrial Average", "US30", 3, 3, kOpen, 1, 1.0, 50,
              38512.6, 3.0),
      product(302, "恒生指数", "Hang Seng Index", "HK50", 3, 3, kClosed, 1, kHkd, 50, 16523.8, 6.0),
      product(303, "标普500指数", "S&P 500 Index", "US500", 3, 3, kOpen, 1, 1.0, 50, 4783.5, 0.6),
      product(304, "纳斯达克100指数", "Nasdaq 100 Index", "NAS100", 3, 3, kOpen, 1, 1.0, 50,
              16825.3, 2.0),
      product(305, "德国DAX指数", "Germany 40 Index", "GER40", 3, 3, kClosed, 1, 1.0851, 50,
              16750.8, 2.0),
      product(306, "日经225指数", "Nikkei 225 Index", "JPN225", 3, 3, kClosed, 1, kJpy, 50, 33464.2,
              10.0),

      usStock(401, "苹果", "Apple Inc.", "AAPL", kOpen, 185.64),
      usStock(402, "特斯拉", "Tesla Inc.", "TSLA", kOpen, 209.81),
      usStock(403, "微软", "Microsoft Corp.", "MSFT", kOpen, 374.58),
      usStock(404, "亚马逊", "Amazon.com Inc.", "AMZN", kOpen, 153.38),
      usStock(405, "谷歌", "Alphabet Inc.", "GOOGL", kOpen, 141.80),
      usStock(406, "Meta平台", "Meta Platforms Inc.", "META", kOpen, 353.96),
      usStock(407, "英伟达", "NVIDIA Corp.", "NVDA", kOpen, 495.22),
      usStock(408, "奈飞", "Netflix Inc.", "NFLX", kOpen, 486.88),
      usStock(409, "阿里巴巴", "Alibaba Group", "BABA", kOpen, 74.39),
      usStock(410, "京东", "JD.com Inc.", "JD", kOpen, 28.69),
      usStock(411, "拼多多", "PDD Holdings", "PDD", kOpen, 146.31),
      usStock(412, "百度", "Baidu Inc.", "BIDU", kOpen, 119.09),
      usStock(413, "蔚来", "NIO Inc.", "NIO", kOpen, 8.22),
      usStock(414, "超威半导体", "Advanced Micro Devices", "AMD", kOpen, 140.15),
      usStock(415, "英特尔", "Intel Corp.", "INTC", kOpen, 47.57),
      usStock(416, "迪士尼", "Walt Disney Co.", "DIS", kOpen, 90.23),
      usStock(417, "可口可乐", "Coca-Cola Co.", "KO", kOpen, 59.06),
      usStock(418, "耐克", "Nike Inc.", "NKE", kOpen, 108.91),
      usStock(419, "摩根大通", "JPMorgan Chase & Co.", "JPM", kOpen, 170.10),
      usStock(420, "维萨", "Visa Inc.", "V", kOpen, 260.35),
      usStock(421, "波音", "Boeing Co.", "BA", kOpen, 260.57),
      usStock(422, "埃克森美孚", "Exxon Mobil Corp.", "XOM", kOpen, 100.54),
      usStock(423, "沃尔玛", "Walmart Inc.", "WMT", kOpen, 158.13),
      usStock(424, "麦当劳", "McDonald's Corp.", "MCD", kOpen, 296.30),
      usStock(425, "星巴克", "Starbucks Corp.", "SBUX", kOpen, 96.17),
      usStock(426, "IBM", "International Business Machines", "IBM", kClosed, 161.96),
      usStock(427, "通用电气", "General Electric Co.", "GE", kClosed, 127.85),

      product(501, "贵州茅台", "Kweichow Moutai", "600519", 5, 1, kClosed, 2, kCny, 10, 1702.50,
              0.10),
      product(502, "中国平安", "Ping An Insurance", "601318", 5, 1, kOpen, 2, kCny, 10, 40.22,
              0.02),
      product(503, "招商银行", "China Merchants Bank", "600036", 5, 1, kOpen, 2, kCny, 10, 28.75,
              0.02),
      product(504, "五粮液", "Wuliangye Yibin", "000858", 5, 1, kClosed, 2, kCny, 10, 138.60, 0.05),
      product(505, "平安银行", "Ping An Bank", "000001", 5, 1, kOpen, 2, kCny, 10, 9.18, 0.01),

      product(601, "腾讯控股", "Tencent Holdings", "00700", 6, 2, kClosed, 2, kHkd, 10, 301.40,
              0.20),
      product(602, "阿里巴巴-SW", "Alibaba Group (HK)", "09988", 6, 2, kOpen, 2, kHkd, 10, 72.65,
              0.05),
      product(603, "美团-W", "Meituan", "03690", 6, 2, kOpen, 2, kHkd, 10, 79.30, 0.05),
      product(604, "汇丰控股", "HSBC Holdings", "00005", 6, 2, kOpen, 2, kHkd, 10, 61.25, 0.05),
      product(605, "友邦保险", "AIA Group", "01299", 6, 2, kClosed, 2, kHkd, 10, 67.80, 0.05),
  };
}

}  // namespace broker
