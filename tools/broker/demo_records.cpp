/*
 * Builds the fixed data a demo starts from and looks single records up in it by id. demoRecords()
 * fills one DemoRecords group by group from literal rows, takes the competitions from helpers that
 * compose their HTML and rankings, and hands the result to addDemoMasters() at the end. Rows refer
 * to each other by number: an order names a user and a product, a follow names two users, a
 * ranking entry an account or a trader. Nothing here checks that such a number exists, so ids have
 * to be changed together. The lookups return pointers into the record's own vectors, or null.
 */
#include "tools/broker/demo_records.h"

#include <iterator>
#include <string>

#include "tools/broker/social_sign.h"

namespace broker {
namespace {

// A "yyyy-MM-dd HH:mm:ss" of this machine's time zone, in seconds since the epoch.
double localTime(const char* text) {
  // A text that cannot be parsed becomes 0, the start of 1970, so a typing error in a row shows up
  // as a very old order and not as a failure. The messages below carry a fixed +0800 offset
  // instead, so how orders and messages interleave in time depends on the zone of the machine.
  return parseLocalTime(text).value_or(0);
}

// A trader whose picture the broker draws under his id.
DemoRecords::Trader trader(long long id, const char* name, const char* summary, bool female,
                           DemoTraderStats stats) {
  // The picture's path comes from the id alone: 10002 gives "/avatars/10002.png". `female` ends up
  // in the member called `gender`, where true therefore means a woman.
  return DemoRecords::Trader{id,      name,   "/avatars/" + std::to_string(id) + ".png",
                             summary, female, stats};
}

// The summary of a competition: paragraphs, its picture and the prizes as a list.
std::string competitionSummary(const std::string& rules, const std::string& prizes) {
  // Both arguments go into the HTML as they are, which is what lets prizeList() supply ready list
  // items; `prizes` must hold nothing but such items, because the list tags are added here.
  // "{picture}" stays in the text as a placeholder and is not filled in at this point.
  return "<p><img src=\"{picture}\" style=\"width:100%\"></p>"
         "<p>" +
         rules +
         "</p>"
         "<ul>" +
         prizes +
         "</ul>"
         "<p>比赛期间完成任意一笔实盘交易即自动参赛，排名以收益率为准，每日收盘后更新。</p>";
}

// Gives the items for champion, runner-up and third place without the enclosing list, which
// competitionSummary() adds. Amounts are whole dollars: prizeList(500, 300, 100) yields three
// items with 500, 300 and 100.
std::string prizeList(int first, int second, int third) {
  return "<li>冠军：" + std::to_string(first) + "美元赠金</li><li>亚军：" + std::to_string(second) +
         "美元赠金</li><li>季军：" + std::to_string(third) + "美元赠金</li>";
}

// Every account and trader the store knows, best first; some rates negative.
std::vector<DemoEntrant> ranking(const std::vector<double>& rates) {
  // Entrants are matched to rates by position, so the same user leads every ranking: 10014 takes
  // the first rate, and the demo user 10001 is ninth, with 0.0 in the first competition and -6.0
  // in the second. 10001 and 10008 are accounts, the other twelve are the traders listed in
  // demoRecords().
  static const long long kEntrants[] = {10014, 10002, 10012, 10003, 10005, 10009, 10006,
                                        10010, 10001, 10013, 10007, 10004, 10008, 10011};
  // Nothing is sorted here, so the caller must pass the rates from highest to lowest.
  std::vector<DemoEntrant> entrants;
  // Stops at the shorter of the two lists. Twelve rates leave out 10008 and 10011, thirteen leave
  // out 10011, an empty list gives an empty ranking, and rates beyond the fourteenth would be
  // dropped without notice.
  for (std::size_t i = 0; i < rates.size() && i < std::size(kEntrants); ++i)
    entrants.push_back({kEntrants[i], rates[i]});
  return entrants;
}

// The state is written by hand and not worked out from the dates, so the two have to be changed
// together. The rows cover two ended competitions, two running, two not started, and one with
// state 2, a value outside the three that DemoCompetition describes.
std::vector<DemoCompetition> demoCompetitions() {
  // A row that stops after its ranking keeps the default hasRanking = true. Competitions 5 and 7
  // therefore have a ranking that is present but empty, while competition 6 sets false and has
  // none at all.
  std::vector<DemoCompetition> competitions = {
      {1, "新年外汇实盘大赛", "2016-12-20", "2017-01-05", -1,
       competitionSummary("以外汇品种的实盘收益率比拼，跨年两周，新年开门红。",
                          prizeList(500, 300, 100)),
       ranking(
           {86.4, 52.3, 33.8, 21.05, 12.5, 8.0, 3.25, 0.5, 0.0, -1.75, -3.5, -8.2, -15.6, -27.9})},
      {2, "十月黄金交易挑战赛", "2016-10-20", "2016-11-05", -1,
       competitionSummary("只计黄金、白银的交易，考验贵金属的判断。", prizeList(300, 200, 100)),
       ranking({45.1, 30.0, 18.75, 9.6, 4.2, 1.1, -0.4, -2.25, -6.0, -9.9, -12.3, -20.5})},
      {3, "冬季美股交易赛", "2026-12-01", "2027-01-15", 1,
       competitionSummary("以美股实盘交易的收益率排名，科技股、中概股都可参与。",
                          prizeList(800, 400, 200)),
       ranking({38.2, 25.6, 19.9, 14.0, 7.7, 5.5, 2.0, 0.9, -0.6, -3.5, -7.25, -11.4, -18.0})},
      {4, "全球指数争霸赛", "2026-11-15", "2027-02-28", 1,
       competitionSummary("恒指、道指、纳指等指数品种的实盘收益率比拼。", prizeList(600, 300, 150)),
       ranking(
           {64.3, 40.8, 22.2, 16.6, 10.0, 6.4, 3.3, 1.5, -1.2, -4.4, -9.0, -13.7, -19.5, -33.3})},
      {5,
       "春节贵金属大赛",
       "2027-02-01",
       "2027-02-20",
       0,
       competitionSummary("春节期间的黄金、白银实盘比赛，红包与赠金双重奖励。",
                          prizeList(888, 388, 188)),
       {}},
      {6,
       "新手体验赛",
       "2027-03-01",
       "2027-03-15",
       0,
       competitionSummary("注册满三十天以内的新用户专场，小仓位也能拿大奖。",
                          prizeList(200, 100, 50)),
       {},
       false},
      {7,
       "周年庆模拟赛",
       "2026-09-01",
       "2026-09-30",
       2,
       competitionSummary("周年庆的模拟交易活动。", prizeList(100, 50, 20)),
       {}},
  };
  // One entrant of the October challenge whose rate was not reported.
  competitions[1].ranking[5].profit_rate.reset();
  // The missing rate had to be made after the list, since ranking() takes plain numbers. Its
  // subscripts count from zero: competition id 2, sixth entrant, user 10009, who loses the 1.1 but
  // keeps his place between 4.2 and -0.4. A competition inserted before it would shift the target.
  return competitions;
}

}  // namespace

// The result points into `invitees`, so it must not be kept across a change to that vector or
// beyond the life of the record. If two rows had the same id, the first would win.
const DemoInvitee* DemoRecords::findInvitee(long long id) const {
  for (const DemoInvitee& invitee : invitees) {
    // The address is of the stored element because the loop variable is a reference; with a copy
    // it would dangle on return.
    if (invitee.id == id) return &invitee;
  }
  return nullptr;
}

// A competition that has no ranking is found like the others, so a caller has to look at
// hasRanking itself.
const DemoCompetition* DemoRecords::findCompetition(long long id) const {
  for (const DemoCompetition& competition : competitions) {
    if (competition.id == id) return &competition;
  }
  return nullptr;
}

// Searches the traders and not the accounts. The rows built here have no 10001 or 10008, though
// follows and rankings name both, so null does not mean that the user is unknown.
const DemoRecords::Trader* DemoRecords::findTrader(long long id) const {
  for (const Trader& trader : traders) {
    if (trader.id == id) return &trader;
  }
  return nullptr;
}

// No province is asked for, so city ids must be unique over all provinces. For 1101 the search
// passes Beijing's 101 and Shanghai's 201 and stops at the first city of province 11.
const DemoCity* DemoRecords::findCity(long long id) const {
  for (const DemoProvince& province : provinces) {
    // A province without cities, such as 15, simply adds nothing to the search.
    for (const DemoCity& city : province.cities) {
      if (city.id == id) return &city;
    }
  }
  return nullptr;
}

// Takes ids of the `varieties` list, which are numbered apart from the product categories.
const DemoVariety* DemoRecords::findVariety(long long id) const {
  for (const DemoVariety& variety : varieties) {
    if (variety.id == id) return &variety;
  }
  return nullptr;
}

// Returns an independent set on each call. What is not assigned here keeps its default, so the
// search history starts empty and there is no verification code yet. nextId starts at 900000,
// above the highest id written below (message 802003), so newId() does not collide with these
// rows. Rows that stop early also fall back on defaults: invitee 10103 has zero rewards and
// rewardReported on.
DemoRecords demoRecords() {
  DemoRecords records;
  // City 1101 is Guangzhou in the provinces below. The last three values are the message, order
  // and product switches, so just the product switch starts off.
  records.profile = DemoProfile{1101, {1, 3}, 2, true, true, false};
  // Mind the order of the figures: the month's winning percentage (61.0) comes before the total
  // profit rate (12.4). The last two are all trades, 86, and those of this month, 9, which must
  // not exceed the first.
  records.stats = DemoTraderStats{3.6, 58.2, 61.0, 12.4, 820.5, 86, 9};

  // The braces at the end of a row follow the same order as the demo user's figures. A missing
  // value and zero are different cases: 10004 has no winning percentage and no maximum profit,
  // while 10013 has real zeros. 10007 covers an empty summary.
  records.traders = {
      trader(10002, "金牛先生", "趋势为王，严格止损。", false,
             {18.7, 72.5, 75.0, 146.3, 5230.0, 412, 38}),
      trader(10003, "黄金猎手", "只做黄金，专注十年。", false,
             {11.2, 66.1, 70.4, 88.9, 3120.5, 275, 22}),
      trader(10004, "外汇小白兔", "学习中，欢迎交流。", true,
             {-2.4, std::nullopt, 38.5, -6.2, std::nullopt, 64, 12}),  // no record yet
      trader(10005, "波段之王", "波段操作，稳中求进。", false,
             {9.8, 63.3, 60.0, 52.7, 2480.0, 198, 17}),
      trader(10006, "美股观察家", "美股科技股长线投资者。", true,
             {6.1, 59.8, 57.1, 31.5, 1890.0, 120, 14}),
      trader(10007, "原油老兵", "", false, {-0.8, 49.2, 47.6, 4.1, 960.0, 301, 26}),
      trader(10009, "短线快枪手", "日内短线，快进快出。", false,
             {7.5, 55.4, 58.0, 23.8, 1320.0, 512, 61}),
      trader(10010, "稳健理财师", "轻仓慢赚，复利为先。", true,
             {2.3, 68.9, 70.2, 15.6, 640.0, 88, 7}),
      trader(10011, "恒指猎人", "专注指数，逆势加仓。", false,
             {-5.1, 38.7, 35.0, -12.9, 410.0, 143, 19}),
      trader(10012, "白银达人", "白银铜价，一看就懂。", true,
             {12.6, 64.0, 66.7, 57.3, 2750.0, 231, 24}),
      trader(10013, "日元观察员", "刚开始跟单。", false, {0.0, 50.0, 50.0, 0.0, 0.0, 12, 2}),
      trader(10014, "量化小王子", "程序化交易，纪律第一。", false,
             {21.4, 74.8, 77.3, 168.2, 6120.0, 1024, 96}),
  };
  // follower, followee: the demo user follows two traders and has three fans; "nophone"
  // (10008) and every trader follow and are followed too.
  records.follows = FollowGraph({
      {10001, 10002}, {10001, 10003}, {10004, 10001}, {10005, 10001}, {10007, 10001},
      {10008, 10014}, {10008, 10012}, {10013, 10008}, {10009, 10008}, {10002, 10014},
      {10002, 10003}, {10003, 10002}, {10004, 10002}, {10005, 10002}, {10006, 10003},
      {10006, 10007}, {10007, 10005}, {10009, 10004}, {10009, 10006}, {10010, 10012},
      {10010, 10009}, {10011, 10010}, {10011, 10014}, {10012, 10011}, {10013, 10010},
      {10013, 10012}, {10014, 10013}, {10014, 10011},
  });
  // The order is the user's own and deliberately not sorted by id. The 25 products come from all
  // six categories and include closed ones, such as 302, 501 and 601.
  records.likes = {101, 201, 401, 102, 103, 202, 203, 301, 302, 303, 402, 403, 404,
                   104, 105, 106, 405, 406, 407, 501, 502, 601, 602, 107, 304};

  // id, user, product, side, type, validity, qty, price, stop, filled, avg, status,
  // profit rate, cost ratio, last change (local time); oldest first.
  records.orders = {
      {700001, 10001, 101, 1, 1, 0, 1000, 0.0, std::nullopt, 1000, 1.08420, 2, 0.8, 12.5,
       localTime("2026-12-15 09:12:45")},
      // Working: the short gold holding's stop-profit and the Apple holding's stop-loss.
      {700002, 10001, 201, 1, 2, 1, 10, 2000.0, std::nullopt, 0, 0, 0, 0, 8.0,
       localTime("2026-12-16 14:03:10")},
      {700003, 10001, 401, 1, 1, 0, 20, 0.0, std::nullopt, 20, 184.92, 2, -1.2, 5.0,
       localTime("2026-12-16 21:45:02")},
      {700004, 10001, 102, 1, 2, 0, 3000, 1.25000, std::nullopt, 0, 0, 4, 0, 6.0,
       localTime("2026-12-16 22:30:18")},
      {700005, 10001, 401, 2, 3, 1, 5, std::nullopt, 175.00, 0, 0, 0, 0, 5.0,
       localTime("2026-12-16 23:05:40")},
      // The traders' filled orders, in several products each.
      {700101, 10002, 201, 1, 1, 0, 5, 0.0, std::nullopt, 5, 2028.35, 2, 3.4, 20.0,
       localTime("2026-12-16 10:20:11")},
      {700102, 10002, 101, 2, 1, 0, 2000, 0.0, std::nullopt, 2000, 1.08655, 2, 1.9, 15.0,
       localTime("2026-12-16 15:31:40")},
      {700103, 10003, 201, 1, 1, 1, 8, 0.0, std::nullopt, 8, 2025.10, 2, 5.2, 30.0,
       localTime("2026-12-16 16:02:57")},
      {700104, 10005, 203, 2, 1, 0, 50, 0.0, std::nullopt, 50, 76.88, 2, 2.1, 10.0,
       localTime("2026-12-16 18:44:20")},
      {700105, 10006, 402, 1, 1, 0, 30, 0.0, std::nullopt, 30, 207.45, 2, 4.6, 25.0,
       localTime("2026-12-16 22:10:05")},
      {700106, 10007, 203, 1, 1, 0, 40, 0.0, std::nullopt, 40, 77.02, 2, -0.6, 18.0,
       localTime("2026-12-17 01:15:48")},
      {700107, 10003, 202, 1, 1, 0, 10, 0.0, std::nullopt, 10, 22.915, 2, 1.6, 12.0,
       localTime("2026-12-17 02:05:13")},
      {700108, 10004, 101, 1, 1, 0, 1, 0.0, std::nullopt, 1, 1.08391, 2, -0.9, 8.0,
       localTime("2026-12-17 02:40:27")},
      {700109, 10004, 103, 2, 1, 0, 2, 0.0, std::nullopt, 2, 150.482, 2, 0.4, 6.0,
       localTime("2026-12-17 03:12:09")},
      {700110, 10005, 201, 1, 1, 0, 3, 0.0, std::nullopt, 3, 2030.80, 2, 2.2, 15.0,
       localTime("2026-12-17 03:48:55")},
      {700111, 10006, 401, 2, 1, 0, 10, 0.0, std::nullopt, 10, 185.36, 2, -1.1, 10.0,
       localTime("2026-12-17 04:20:31")},
      {700112, 10007, 204, 2, 1, 0, 20, 0.0, std::nullopt, 20, 81.12, 2, 0.8, 14.0,
       localTime("2026-12-17 04:57:02")},
      {700113, 10009, 102, 1, 1, 0, 3, 0.0, std::nullopt, 3, 1.27110, 2, 1.2, 9.0,
       localTime("2026-12-17 05:30:44")},
      {700114, 10009, 109, 2, 1, 0, 2, 0.0, std::nullopt, 2, 163.204, 2, -0.3, 7.0,
       localTime("2026-12-17 05:52:18")},
      {700115, 10010, 201, 1, 1, 0, 1, 0.0, std::nullopt, 1, 2032.60, 2, 0.5, 5.0,
       localTime("2026-12-17 06:15:37")},
      {700116, 10010, 301, 1, 1, 0, 2, 0.0, std::nullopt, 2, 38540.2, 2, 0.9, 6.0,
       localTime("2026-12-17 06:44:09")},
      {700117, 10011, 302, 2, 1, 0, 3, 0.0, std::nullopt, 3, 16498.2, 2, -2.7, 20.0,
       localTime("2026-12-17 07:05:26")},
      {700118, 10011, 303, 1, 1, 0, 2, 0.0, std::nullopt, 2, 4779.8, 2, 1.4, 11.0,
       localTime("2026-12-17 07:31:50")},
      {700119, 10012, 202, 1, 1, 0, 50, 0.0, std::nullopt, 50, 22.874, 2, 3.1, 18.0,
       localTime("2026-12-17 07:58:03")},
      {700120, 10012, 207, 2, 1, 0, 5, 0.0, std::nullopt, 5, 3.8510, 2, -0.7, 9.0,
       localTime("2026-12-17 08:10:45")},
      {700121, 10013, 103, 1, 1, 0, 1, 0.0, std::nullopt, 1, 150.188, 2, 0.0, 4.0,
       localTime("2026-12-17 08:26:12")},
      {700122, 10013, 109, 2, 1, 0, 1, 0.0, std::nullopt, 1, 163.050, 2, 0.0, 4.0,
       localTime("2026-12-17 08:40:39")},
      {700123, 10014, 407, 1, 1, 0, 15, 0.0, std::nullopt, 15, 494.10, 2, 6.8, 22.0,
       localTime("2026-12-17 08:55:07")},
      {700124, 10014, 403, 2, 1, 0, 8, 0.0, std::nullopt, 8, 375.02, 2, 2.9, 16.0,
       localTime("2026-12-17 09:12:33")},
      {700125, 10002, 201, 2, 1, 0, 5, 0.0, std::nullopt, 5, 2036.90, 2, 4.2, 20.0,
       localTime("2026-12-17 09:20:58")},
      // A limit and a stop order among the demo user's followees' orders.
      {700126, 10002, 101, 1, 2, 1, 1000, 1.08350, std::nullopt, 1000, 1.08350, 2, 0.6, 10.0,
       localTime("2026-12-17 09:34:12")},
      {700127, 10003, 201, 2, 3, 1, 2, std::nullopt, 2018.50, 2, 2018.50, 2, 1.3, 12.0,
       localTime("2026-12-17 09:47:40")},
  };
  // The demo user last read his followees' orders before the night's: four are new.
  records.followeeOrdersRead = {{10001, localTime("2026-12-17 02:00:00")}};

  // Thirty messages with 金牛先生 over a week, one word to six lines, the last two unread, and a
  // short conversation with 外汇小白兔 whose last message is unread; oldest first.
  records.messages = {
      {801001, 10002, 10001, "你好，黄金这波怎么看？", true, "2026-12-10T09:00:00+0800"},
      {801002, 10001, 10002, "我觉得还会回调，先观望。", true, "2026-12-10T14:07:00+0800"},
      {801003, 10002, 10001, "好的，谢谢分享！", true, "2026-12-10T19:14:00+0800"},
      {801004, 10001, 10002, "嗯", true, "2026-12-11T00:21:00+0800"},
      {801005, 10002, 10001,
       "今天非农数据出来之后，美元指数走强，黄金短线承压。\n我的计划是2020附近轻仓试多，止损放在200"
       "8下方。\n如果跌破2000整数关口，就先离场观望。",
       true, "2026-12-11T05:28:00+0800"},
      {801006, 10001, 10002, "收到", true, "2026-12-11T10:35:00+0800"},
      {801007, 10002, 10001, "你现在持仓多少？", true, "2026-12-11T15:42:00+0800"},
      {801008, 10001, 10002, "一手多单，成本2036。", true, "2026-12-11T20:49:00+0800"},
      {801009, 10002, 10001, "仓位不算重，可以继续拿着。", true, "2026-12-12T01:56:00+0800"},
      {801010, 10001, 10002, "止盈放在哪里比较合适？", true, "2026-12-12T07:03:00+0800"},
      {801011, 10002, 10001, "2060一线压力比较大，可以先减一半。", true,
       "2026-12-12T12:10:00+0800"},
      {801012, 10001, 10002, "好的", true, "2026-12-12T17:17:00+0800"},
      {801013, 10002, 10001, "欧元美元你有关注吗？", true, "2026-12-12T22:24:00+0800"},
      {801014, 10001, 10002, "有，最近在1.08附近震荡。", true, "2026-12-13T03:31:00+0800"},
      {801015, 10002, 10001, "我倾向于做区间，上沿1.0900卖，下沿1.0800买。", true,
       "2026-12-13T08:38:00+0800"},
      {801016, 10001, 10002, "区间突破了怎么办？", true, "2026-12-13T13:45:00+0800"},
      {801017, 10002, 10001, "突破就顺势，反手不要犹豫。\n但是突破要等收盘确认，\n不要在盘中追。",
       true, "2026-12-13T18:52:00+0800"},
      {801018, 10001, 10002, "明白了，谢谢！", true, "2026-12-13T23:59:00+0800"},
      {801019, 10002, 10001, "不客气", true, "2026-12-14T05:06:00+0800"},
      {801020, 10001, 10002, "原油最近跌得厉害，能抄底吗？", true, "2026-12-14T10:13:00+0800"},
      {801021, 10002, 10001,
       "原油不建议抄底。\n库存数据连续三周增加，\n需求端也偏弱，\nOPEC减产的效果还没体现，\n短期看"
       "还有下跌空间，\n等企稳信号出现再考虑。",
       true, "2026-12-14T15:20:00+0800"},
      {801022, 10001, 10002, "好，那我先不碰原油。", true, "2026-12-14T20:27:00+0800"},
      {801023, 10002, 10001, "嗯，耐心等待机会。", true, "2026-12-15T01:34:00+0800"},
      {801024, 10001, 10002, "你一般一天看几次盘？", true, "2026-12-15T06:41:00+0800"},
      {801025, 10002, 10001, "开盘、午间和美盘开盘前各看一次，其余时间不盯盘。", true,
       "2026-12-15T11:48:00+0800"},
      {801026, 10001, 10002, "学到了", true, "2026-12-15T16:55:00+0800"},
      {801027, 10002, 10001, "交易最重要的是纪律，计划好了就执行。", true,
       "2026-12-15T22:02:00+0800"},
      {801028, 10001, 10002, "谢谢老师", true, "2026-12-16T03:09:00+0800"},
      {801029, 10002, 10001, "明天见", false, "2026-12-16T08:16:00+0800"},
      {801030, 10002, 10001, "对了，周五有美联储议息会议，记得控制仓位。", false,
       "2026-12-16T13:23:00+0800"},
      {802001, 10004, 10001, "你好，可以请教一下吗？", true, "2026-12-15T19:20:00+0800"},
      {802002, 10001, 10004, "可以，什么问题？", true, "2026-12-15T19:25:10+0800"},
      {802003, 10004, 10001, "请问怎么设置止损？", false, "2026-12-16T21:30:42+0800"},
  };

  // A city's id is its province's id times 100 plus a running number, as in 11 * 100 + 1 = 1101,
  // which keeps the ids unique for findCity(). Hong Kong has no cities, so readers must cope with
  // an empty list.
  records.provinces = {
      {1, "北京", {{101, "北京"}}},
      {2, "上海", {{201, "上海"}}},
      {11, "广东", {{1101, "广州"}, {1102, "深圳"}, {1103, "珠海"}, {1104, "佛山"}}},
      {12, "浙江", {{1201, "杭州"}, {1202, "宁波"}, {1203, "温州"}}},
      {13, "江苏", {{1301, "南京"}, {1302, "苏州"}, {1303, "无锡"}}},
      {14, "四川", {{1401, "成都"}, {1402, "绵阳"}}},
      {15, "香港", {}},
  };
  // These numbers are not the product categories: US stocks are 5 here but category 4 in
  // demo_products.cpp, and A shares are 7 here but category 5 there.
  records.varieties = {{1, "外汇"}, {2, "贵金属"}, {3, "原油"}, {4, "股指"},
                       {5, "美股"}, {6, "港股"},   {7, "A股"}};

  // Registering and logging in are marked done, for 10 + 5 = 15 of the 50 that all five tasks add
  // up to.
  records.tasks = {
      {"reg", "注册成为用户", 10, true},   {"login_app", "登录App", 5, true},
      {"info", "完善个人资料", 10, false}, {"trade", "完成首笔交易", 20, false},
      {"share", "分享给好友", 5, false},
  };
  // Seven invitees, three to a page: pages of 3, 3 and 1. The last one's picture is not served.
  records.invitees = {
      {10101, "小明", 1, "2026-11-02T10:15:00+0800", "/avatars/10101.png", 5, 12.5},
      {10102, "阿强", 0, "2026-11-20T18:40:12+0800", "/avatars/10102.png", 0, 0, false},
      {10103, "Lily", -1, "2026-12-01T08:05:33+0800", "/avatars/10103.png"},
      {10104, "陈晓", 1, "2026-12-03T12:00:00+0800", "/avatars/10104.png", 5, 0},
      {10105, "张伟", 1, "2026-12-08T21:18:45+0800", "/avatars/10105.png", 5, 8.25},
      {10106, "赵敏", 0, "2026-12-12T07:30:00+0800", "/avatars/10106.png"},
      {10107, "孙悟", 1, "2026-12-15T16:02:09+0800", "/avatars/missing-10107.png", 5, 20},
  };
  records.competitions = demoCompetitions();
  // Gold closed at 2031.45 in the demo's products, between the two bounds, so neither is met at
  // that price.
  records.alerts = {{600001, 201, 2100.0, 1950.0}};
  // Must come after the assignments above: each of them replaces a whole vector, so traders,
  // follows or orders added earlier would be lost.
  addDemoMasters(records);
  return records;
}

}  // namespace broker
