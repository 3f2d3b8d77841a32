#include <random>

#include "tools/broker/store.h"

namespace broker {
namespace {

std::string randomHex(int length) {
  std::random_device device;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string text;
  for (int i = 0; i < length; ++i)
    text.push_back("0123456789abcdef"[digit(device)]);
  return text;
}

std::vector<DemoProduct> demoProducts() {
  // id, name, en_name, symbol, category, sub_category, open, published, precision, usd_rate,
  // leverage, prev_close, spread, buy_count, sell_count
  return {
      {101, "欧元美元", "Euro / US Dollar", "EUR/USD", 1, 4, true, true, 5, 1.0, 100, 1.08512,
       0.00012, 1288, 964},
      {102, "英镑美元", "British Pound / US Dollar", "GBP/USD", 1, 4, true, true, 5, 1.0, 100,
       1.27034, 0.00018, 812, 905},
      {103, "美元日元", "US Dollar / Japanese Yen", "USD/JPY", 1, 4, true, true, 3, 0.00666, 100,
       150.213, 0.016, 640, 702},
      {201, "现货黄金", "Spot Gold", "XAU/USD", 2, 5, true, true, 2, 1.0, 100, 2031.45, 0.40, 2301,
       1755},
      {202, "现货白银", "Spot Silver", "XAG/USD", 2, 5, true, true, 3, 1.0, 100, 22.851, 0.030, 530,
       488},
      {203, "美原油", "US Crude Oil", "USOIL", 2, 5, true, true, 2, 1.0, 50, 76.42, 0.05, 901,
       1120},
      {301, "道琼斯指数", "Dow Jones Industrial Average", "US30", 3, 3, true, true, 1, 1.0, 50,
       38512.6, 3.0, 377, 341},
      {302, "恒生指数", "Hang Seng Index", "HK50", 3, 3, false, true, 1, 0.128, 50, 16523.8, 6.0,
       210, 265},
      {401, "苹果", "Apple Inc.", "AAPL", 4, 0, true, true, 2, 1.0, 10, 185.64, 0.04, 455, 312},
      {402, "特斯拉", "Tesla Inc.", "TSLA", 4, 0, true, true, 2, 1.0, 10, 209.81, 0.06, 688, 733},
      {501, "贵州茅台", "Kweichow Moutai", "600519", 5, 1, false, true, 2, 0.139, 10, 1702.50, 0.10,
       143, 98},
      {601, "腾讯控股", "Tencent Holdings", "00700", 6, 2, false, true, 2, 0.128, 10, 301.40, 0.20,
       266, 214},
  };
}

}  // namespace

Store Store::demo() {
  Store store;
  store.products = demoProducts();
  store.user = DemoUser{
      10001, "demo", "demo1234", "13800138000", "demo@example.com", "", "稳健交易，长期持有。", 1};
  store.account = DemoAccount{25000.00, 1860.35, 25000.00, "DEMO-10001", "wd-" + randomHex(24)};
  store.token = randomHex(32);
  store.records = demoRecords();
  return store;
}

}  // namespace broker
