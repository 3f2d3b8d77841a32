#include "tools/broker/demo_records.h"

namespace broker {

const DemoRecords::Trader* DemoRecords::findTrader(long long id) const {
  for (const Trader& trader : traders) {
    if (trader.id == id) return &trader;
  }
  return nullptr;
}

const DemoCity* DemoRecords::findCity(long long id) const {
  for (const DemoProvince& province : provinces) {
    for (const DemoCity& city : province.cities) {
      if (city.id == id) return &city;
    }
  }
  return nullptr;
}

const DemoVariety* DemoRecords::findVariety(long long id) const {
  for (const DemoVariety& variety : varieties) {
    if (variety.id == id) return &variety;
  }
  return nullptr;
}

DemoRecords demoRecords() {
  DemoRecords records;
  records.profile = DemoProfile{1101, {1, 3}, 2, true, true, false};
  records.stats = DemoTraderStats{3.6, 58.2, 61.0, 12.4, 820.5, 86, 9};

  records.traders = {
      {10002,
       "金牛先生",
       "",
       "趋势为王，严格止损。",
       false,
       {18.7, 72.5, 75.0, 146.3, 5230.0, 412, 38}},
      {10003,
       "黄金猎手",
       "",
       "只做黄金，专注十年。",
       false,
       {11.2, 66.1, 70.4, 88.9, 3120.5, 275, 22}},
      {10004,
       "外汇小白兔",
       "",
       "学习中，欢迎交流。",
       true,
       {-2.4, 41.0, 38.5, -6.2, 150.0, 64, 12}},
      {10005,
       "波段之王",
       "",
       "波段操作，稳中求进。",
       false,
       {9.8, 63.3, 60.0, 52.7, 2480.0, 198, 17}},
      {10006,
       "美股观察家",
       "",
       "美股科技股长线投资者。",
       true,
       {6.1, 59.8, 57.1, 31.5, 1890.0, 120, 14}},
      {10007, "原油老兵", "", "", false, {-0.8, 49.2, 47.6, 4.1, 960.0, 301, 26}},
  };
  records.followees = {10002, 10003};
  records.followers = {10004, 10005, 10007};
  records.likes = {101, 201, 401, 102, 103, 202, 203, 301, 302, 303, 402, 403, 404,
                   104, 105, 106, 405, 406, 407, 501, 502, 601, 602, 107, 304};
  records.searchHistory = {201, 402};

  // id, user, product, side, type, validity, qty, price, stop, filled, avg, status,
  // profit rate, cost ratio, last change
  records.orders = {
      {700001, 10001, 101, 1, 1, 0, 1000, 0.0, std::nullopt, 1000, 1.08420, 2, 0.8, 12.5,
       "2026-12-15 09:12:45"},
      // Working: the short gold holding's stop-profit and the Apple holding's stop-loss.
      {700002, 10001, 201, 1, 2, 1, 1, 2000.0, std::nullopt, 0, 0, 0, 0, 8.0,
       "2026-12-16 14:03:10"},
      {700003, 10001, 401, 1, 1, 0, 20, 0.0, std::nullopt, 20, 184.92, 2, -1.2, 5.0,
       "2026-12-16 21:45:02"},
      {700004, 10001, 102, 1, 2, 0, 3, 1.25000, std::nullopt, 0, 0, 4, 0, 6.0,
       "2026-12-16 22:30:18"},
      {700005, 10001, 401, 2, 3, 1, 5, std::nullopt, 175.00, 0, 0, 0, 0, 5.0,
       "2026-12-16 23:05:40"},
      {700101, 10002, 201, 1, 1, 0, 5, 0.0, std::nullopt, 5, 2028.35, 2, 3.4, 20.0,
       "2026-12-16 10:20:11"},
      {700102, 10002, 101, 2, 1, 0, 2000, 0.0, std::nullopt, 2000, 1.08655, 2, 1.9, 15.0,
       "2026-12-16 15:31:40"},
      {700103, 10003, 201, 1, 1, 1, 8, 0.0, std::nullopt, 8, 2025.10, 2, 5.2, 30.0,
       "2026-12-16 16:02:57"},
      {700104, 10005, 203, 2, 1, 0, 50, 0.0, std::nullopt, 50, 76.88, 2, 2.1, 10.0,
       "2026-12-16 18:44:20"},
      {700105, 10006, 402, 1, 1, 0, 30, 0.0, std::nullopt, 30, 207.45, 2, 4.6, 25.0,
       "2026-12-16 22:10:05"},
      {700106, 10007, 203, 1, 1, 0, 40, 0.0, std::nullopt, 40, 77.02, 2, -0.6, 18.0,
       "2026-12-17 01:15:48"},
  };

  records.messages = {
      {800001, 10002, 10001, "你好，黄金这波怎么看？", true, "2026-12-15T20:10:00+0800"},
      {800002, 10001, 10002, "我觉得还会回调，先观望。", true, "2026-12-15T20:12:30+0800"},
      {800003, 10002, 10001, "好的，谢谢分享！", false, "2026-12-16T09:01:15+0800"},
      {800004, 10004, 10001, "请问怎么设置止损？", false, "2026-12-16T21:30:42+0800"},
  };

  records.provinces = {
      {1, "北京", {{101, "北京"}}},
      {2, "上海", {{201, "上海"}}},
      {11, "广东", {{1101, "广州"}, {1102, "深圳"}, {1103, "珠海"}, {1104, "佛山"}}},
      {12, "浙江", {{1201, "杭州"}, {1202, "宁波"}, {1203, "温州"}}},
      {13, "江苏", {{1301, "南京"}, {1302, "苏州"}, {1303, "无锡"}}},
      {14, "四川", {{1401, "成都"}, {1402, "绵阳"}}},
      {15, "香港", {}},
  };
  records.varieties = {{1, "外汇"}, {2, "贵金属"}, {3, "原油"}, {4, "股指"},
                       {5, "美股"}, {6, "港股"},   {7, "A股"}};

  records.tasks = {
      {"reg", "注册成为用户", 10, true},   {"login_app", "登录App", 5, true},
      {"info", "完善个人资料", 10, false}, {"trade", "完成首笔交易", 20, false},
      {"share", "分享给好友", 5, false},
  };
  records.invitees = {
      {10101, "小明", 10.0, 1, "2026-11-02T10:15:00+0800"},
      {10102, "阿强", std::nullopt, 0, "2026-11-20T18:40:12+0800"},
      {10103, "Lily", 0.0, -1, "2026-12-01T08:05:33+0800"},
  };
  records.alerts = {{600001, 201, 2100.0, 1950.0}};
  return records;
}

}  // namespace broker
