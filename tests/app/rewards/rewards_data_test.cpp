// The records and the pure parts of the rewards screens: task groups, competition groups and
// periods, the summary's and the ranking's texts, rule heights, the sharp QR picture.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include "app/api/InvideRules.h"
#include "app/api/QVTradingCompetition.h"
#include "app/api/QVUserBonusTasks.h"
#include "app/core/QVTool.h"
#include "app/rewards/QV2DCodeImage.h"
#include "app/rewards/QVInvideRuleCell.h"
#include "app/rewards/QVInvideRuleLayout.h"
#include "app/rewards/QVInvideRulesResource.h"
#include "app/rewards/QVMatchGroups.h"
#include "app/rewards/QVMatchRakingCell.h"
#include "app/rewards/QVTaskCell.h"
#include "app/rewards/QVTaskData.h"
#include "platform/json/mapper.h"
#include "platform/runtime/log.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/system/qr_code.h"
#include "tests/support/app/app_harness.h"

namespace {

// Goes through the same JSON mapping as a service answer, so the cases also cover how loosely
// typed fields are read.
std::shared_ptr<QVUserBonusTasks> tasks(const char* json) {
  return jsonmap::mapBody<QVUserBonusTasks>(QByteArray(json));
}

// Titles in group order, so one comparison checks both which groups exist and how they are sorted.
QStringList titles(const QVTaskData& data) {
  QStringList list;
  for (const auto& group : data.groups)
    list << group->title;
  return list;
}

TEST(TaskDataTest, TasksGroupUnfinishedFirstInTheServicesOrder) {
  struct Case {
    const char* name;
    const char* json;
    QStringList groups;
  };
  // A status of true or 1 counts as done; false or a missing status counts as unfinished. A group
  // without tasks is left out, so an empty list gives no groups at all.
  const Case cases[] = {
      {"all done",
       R"({"tasks": [{"symbol": "reg", "status": true}, {"symbol": "info", "status": 1}]})",
       {QStringLiteral("已完成")}},
      {"none done",
       R"({"tasks": [{"symbol": "reg"}, {"symbol": "share", "status": false}]})",
       {QStringLiteral("未完成")}},
      {"both",
       R"({"tasks": [{"symbol": "a", "status": true}, {"symbol": "b"}, {"symbol": "c"}]})",
       {QStringLiteral("未完成"), QStringLiteral("已完成")}},
      {"none", R"({"tasks": []})", {}},
  };
  for (const Case& c : cases) {
    const auto data = QVTaskData::dataWithResult(*tasks(c.json));
    EXPECT_EQ(titles(*data), c.groups) << c.name;
  }
  // Mixed on purpose: the finished "y" stands between two unfinished tasks, so grouping has to
  // pull it out while "x" stays before "z".
  const auto data = QVTaskData::dataWithResult(*tasks(
      R"({"tasks": [{"symbol": "x", "name": "一", "amount": 20}, {"symbol": "y", "status": true},
                    {"symbol": "z", "name": "三", "amount": "5.5"}]})"));
  const auto& unfinished = data->groups[0]->items;
  ASSERT_EQ(unfinished.size(), 2u);
  EXPECT_EQ(unfinished[0]->symbol, QStringLiteral("x"));
  // The amount was sent as the text "5.5" and is mapped to a number.
  EXPECT_EQ(unfinished[1]->amount, 5.5);
  // The group decides the item's class, which a plain check of the fields would not reveal.
  EXPECT_TRUE(dynamic_cast<QVTaskUnfinishedItem*>(unfinished[0].get()));
  EXPECT_TRUE(dynamic_cast<QVTaskFinishedItem*>(data->groups[1]->items[0].get()));
}

TEST(TaskDataTest, AmountsShowWithoutDecimals) {
  EXPECT_EQ(QVTaskCell::amountText(20), QStringLiteral("$ 20"));
  // 5.4 is shown as 5: the fraction is dropped from the text, not from the stored amount.
  EXPECT_EQ(QVTaskCell::amountText(5.4), QStringLiteral("$ 5"));
  EXPECT_EQ(QVTaskCell::amountText(0), QStringLiteral("$ 0"));
}

std::shared_ptr<QVTradingCompetitions> competitions(const char* json) {
  return jsonmap::mapBody<QVTradingCompetitions>(QByteArray(json));
}

// Groups come in the fixed order 0, 1, -1 whatever the order of the list, and empty groups are
// left out. Within a group the service's order is kept: ids 3 and 5 stay in that order.
TEST(MatchGroupsTest, GroupsByStateInTheirOrderLeavingOthersOut) {
  struct Case {
    const char* name;
    const char* json;
    std::vector<std::pair<QString, std::vector<qint64>>> groups;
  };
  // State 2, a missing state, the text "x" and 0.5 match none of the three states, so those
  // competitions appear nowhere; in particular 0.5 is not cut down to 0.
  const Case cases[] = {
      {"only ended",
       R"({"trading_competitions": [{"id": 1, "state": -1}, {"id": 2, "state": -1}]})",
       {{QStringLiteral("已结束"), {1, 2}}}},
      {"every state, service order kept",
       R"({"trading_competitions": [{"id": 1, "state": -1}, {"id": 2, "state": 1},
          {"id": 3, "state": 0}, {"id": 4, "state": 1}, {"id": 5, "state": 0}]})",
       {{QStringLiteral("未开始"), {3, 5}},
        {QStringLiteral("进行中"), {2, 4}},
        {QStringLiteral("已结束"), {1}}}},
      {"unknown states and none",
       R"({"trading_competitions": [{"id": 1, "state": 2},
          {"id": 2}, {"id": 3, "state": "x"}, {"id": 4, "state": 0.5}]})",
       {}},
      {"no competitions", R"({"trading_competitions": []})", {}},
  };
  for (const Case& c : cases) {
    const auto groups = QVMatchGroups::groupsWithTradingCompetitions(*competitions(c.json));
    // Flattened into titles and ids so that groups, their order and their contents are compared at
    // once.
    std::vector<std::pair<QString, std::vector<qint64>>> seen;
    for (const auto& group : groups->groups) {
      std::vector<qint64> ids;
      for (const auto& item : group->items)
        ids.push_back(item->id.value_or(0));
      seen.emplace_back(group->title, ids);
    }
    EXPECT_EQ(seen, c.groups) << c.name;
  }
}

// Each date is handled by itself, and one that cannot be read becomes dashes without discarding
// the line.
TEST(MatchGroupsTest, ThePeriodShowsMonthAndDayOfTheServicesDates) {
  struct Case {
    const char* begin;
    const char* end;
    const char* line;
  };
  // Month and day lose their leading zeros: 11-05 reads as 11 and 5. Month 13, a date without
  // dashes, an empty text and February 30 are all refused.
  const Case cases[] = {
      {"2016-10-20", "2016-11-05", "比赛时间: 10月20日至11月5日"},
      {"2016-12-31", "2017-01-01", "比赛时间: 12月31日至1月1日"},
      {"2016-13-01", "20161105", "比赛时间: --至--"},
      {"", "2016-02-30", "比赛时间: --至--"},
  };
  for (const Case& c : cases) {
    QVTradingCompetition competition;
    competition.begin_dt = QString::fromUtf8(c.begin);
    competition.end_dt = QString::fromUtf8(c.end);
    EXPECT_EQ(QVMatchItem::handleTimeWith(competition), QString::fromUtf8(c.line)) << c.begin;
  }
  // Dates that were never set give the same dashes as unreadable ones.
  EXPECT_EQ(QVMatchItem::handleTimeWith(QVTradingCompetition()),
            QStringLiteral("比赛时间: --至--"));
}

TEST(MatchRankingTextTest, TheProfitRateHasTwoDecimalsAndAMissingOneShowsDashes) {
  struct Case {
    std::optional<double> rate;
    const char* text;
  };
  // A rate of 0 is a real result and shows as 0.00%; dashes are kept for a missing one. 12.345
  // rounds to 12.35.
  const Case cases[] = {{-3.5, "-3.50%\n比赛收益"},
                        {12.345, "12.35%\n比赛收益"},
                        {0.0, "0.00%\n比赛收益"},
                        {std::nullopt, "--\n比赛收益"}};
  for (const Case& c : cases)
    EXPECT_EQ(QVMatchRakingCell::profitText(c.rate).string(), QString::fromUtf8(c.text));
  // The first character belongs to the rate and the last to the caption, so these two positions
  // show that each line has its own font; the line spacing is read from the caption.
  const auto text = QVMatchRakingCell::profitText(-3.5);
  EXPECT_EQ(text.attributesAt(0).font->pointSize(), 18);
  EXPECT_EQ(text.attributesAt(text.length() - 1).font->pointSize(), 14);
  EXPECT_EQ(text.attributesAt(text.length() - 1).paragraphStyle->lineSpacing, 9);
  // The name's width depends on the screen height in steps: 568 gives 100, 667 gives 150 and 736
  // gives 180.
  EXPECT_EQ(QVMatchRakingCell::nameWidthForScreenHeight(667), 150);
  EXPECT_EQ(QVMatchRakingCell::nameWidthForScreenHeight(736), 180);
  EXPECT_EQ(QVMatchRakingCell::nameWidthForScreenHeight(568), 100);
}

// --- Rules

std::shared_ptr<InvideRule> rule(const char* json) {
  return jsonmap::mapBody<InvideRule>(QByteArray(json));
}

// The app harness is set up for each test, as the layout code measures text and builds views; the
// width stays the same throughout so that heights can be compared.
class RuleLayoutTest : public ::testing::Test {
 protected:
  apptest::AppHarness app;
  static constexpr double kWidth = 375;
};

// Works by differences: each variant adds one part to the bare rule, and the growth in height
// gives that part's share. Only the question's line is measured separately, so the test doesn't
// depend on the font's exact metrics.
TEST_F(RuleLayoutTest, HeightsGrowByEachAnswerAndClause) {
  const double bare = QVInvideRuleLayout::contentHeight(*rule(R"({"invide_q": "问题"})"), kWidth);
  const double oneAnswer = QVInvideRuleLayout::contentHeight(
      *rule(R"({"invide_q": "问题", "invide_a": [{"invide_a_title": "回答"}]})"), kWidth);
  const double withClause = QVInvideRuleLayout::contentHeight(
      *rule(R"({"invide_q": "问题", "invide_a": [{"invide_a_title": "回答",
               "invide_a_clauses": [{"content": "一条", "isRemarks": 1, "step": 3}]}]})"),
      kWidth);
  const double twoAnswers = QVInvideRuleLayout::contentHeight(
      *rule(R"({"invide_q": "问题", "invide_a": [{"invide_a_title": "回答"},
               {"invide_a_title": "回答"}]})"),
      kWidth);
  // Serves just to measure one line of text at size 16.
  ui::Label probe;
  const double line16 = QVTool::formatFontSize(probe, QStringLiteral("问题"), 16).height();
  EXPECT_DOUBLE_EQ(bare, line16 + 43) << "no answers: the question and its space";
  EXPECT_GT(oneAnswer, bare + 8);
  // An answer adds its own height plus a gap of 8, so taking the gap away leaves the height of one
  // line of answer.
  const double answer = oneAnswer - bare - 8;
  // A clause costs as much as an answer, one line and a gap of 8; its remark flag and step don't
  // add to that here.
  EXPECT_DOUBLE_EQ(withClause, oneAnswer + answer + 8) << "a one-line clause adds a line";
  EXPECT_DOUBLE_EQ(twoAnswers, bare + 2 * (answer + 8));

  // A long answer wraps within the screen width less 47.
  const double wrapped = QVInvideRuleLayout::contentHeight(
      *rule(
          R"({"invide_a": [{"invide_a_title": "好友通过你的邀请链接下载并注册阔维实盘账户，完成手机号绑定和实名认证后邀请才算有效。"}]})"),
      kWidth);
  // Both rules lack a question, so the difference is the answer alone. On one line it would add
  // answer + 8; exceeding 2 * answer + 8 proves that it wrapped.
  EXPECT_GT(wrapped - QVInvideRuleLayout::contentHeight(*rule("{}"), kWidth), 2 * answer + 8);
}

TEST_F(RuleLayoutTest, NumbersShowOnlyWithTwoAnswersOrMore) {
  // Filled in by build() along with the views; the checks here look at the views alone.
  double height = 0;
  const auto one = QVInvideRuleLayout::build(*rule(R"({"invide_a": [{"invide_a_title": "唯一"}]})"),
                                             kWidth, height);
  // question icon, question, answer icon, number, answer
  ASSERT_EQ(one.size(), 5u);
  // A single answer needs no number: the label is still built, so the positions in the list stay
  // regular, but it is hidden and the icon stands at 20.
  EXPECT_EQ(one[2]->frame().left(), 20);
  EXPECT_TRUE(one[3]->isHidden());

  const auto two = QVInvideRuleLayout::build(
      *rule(R"({"invide_a": [{"invide_a_title": "一"}, {"invide_a_title": "二"}]})"), kWidth,
      height);
  // Two views for the question and three for each answer: 2 + 2 * 3 = 8.
  ASSERT_EQ(two.size(), 8u);
  // Indexes 2 and 5 are the two answers' icons; the number follows directly after its icon.
  for (std::size_t i : {std::size_t(2), std::size_t(5)}) {
    EXPECT_EQ(two[i]->frame().left(), 18);
    const auto number = std::dynamic_pointer_cast<ui::Label>(two[i + 1]);
    ASSERT_TRUE(number);
    EXPECT_FALSE(number->isHidden());
    EXPECT_EQ(number->frame().bottom(), two[i]->frame().bottom()) << "at the icon's lower right";
    EXPECT_EQ(number->frame().left(), two[i]->frame().left() + 12);
  }
  // Index 6 is the second answer's number, so numbering starts at 1.
  EXPECT_EQ(std::dynamic_pointer_cast<ui::Label>(two[6])->text(), QStringLiteral("2"));
}

// The table takes its row heights from the computed value while the cell lays itself out; if the
// two differed, rows would be cut off or leave gaps.
TEST_F(RuleLayoutTest, TheRowWritesTheHeightThePageComputed) {
  const auto rules = QVInvideRulesResource::load();
  ASSERT_GE(rules->invideRules.size(), 6u) << "the rules the app carries";
  // Record which shapes the carried rules contain, so that the comparison is known to have covered
  // several answers, answers with clauses and answers without.
  bool several = false, clauses = false, bare = false;
  for (const auto& each : rules->invideRules) {
    several = several || each->invide_a.size() > 1;
    for (const auto& answer : each->invide_a) {
      (answer->invide_a_clauses.empty() ? bare : clauses) = true;
    }
    const double computed = QVInvideRuleLayout::contentHeight(*each, kWidth);
    auto cell = ui::View::create<QVInvideRuleCell>(ui::TableViewCellStyle::Default, QString());
    // Setting the rule has a side effect on the rule itself: it writes the height the next line
    // reads.
    cell->setInvideRule(each);
    EXPECT_DOUBLE_EQ(each->cellHeight, computed);
  }
  // Fails if the carried list is ever edited so that one of these shapes no longer occurs.
  EXPECT_TRUE(several && clauses && bare);
}

TEST_F(RuleLayoutTest, AMissingOrDamagedListGivesNoRulesAndOneLine) {
  // Three kinds of bad input: no file at all, a well-formed list whose entry is a text and not a
  // dictionary, and content that is no list.
  for (const char* content : {static_cast<const char*>(nullptr),
                              "<plist><array><string>x</string></array></plist>", "not a list"}) {
    const QString path = app.scratch.file(QStringLiteral("InvideRule.plist"));
    // Removes the file of the previous pass, without which the first case would not be a missing
    // file on a reused path.
    QFile::remove(path);
    if (content) {
      // Scoped to this block so that the file is closed, and its content written out, before it is
      // loaded below.
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(content);
    }
    // Started anew in each pass and after the file is prepared, so the single line counted belongs
    // to this load.
    rt::LogCapture log;
    EXPECT_TRUE(QVInvideRulesResource::loadFrom(path)->invideRules.empty());
    EXPECT_EQ(log.lines().size(), 1u);
  }
}

// --- The QR picture

TEST(QRCodeImageTest, ACodeOf33ModulesBecomes121PixelsSquareAllBlackOrWhite) {
  // 33 modules: version 4.
  QString text;
  // Looks for a text length that gives 33 modules instead of fixing one, since the length that
  // fits depends on how the encoder packs the text.
  for (int length = 40; length < 200; ++length) {
    text = QString(length, u'a');
    if (ui::qrCodeImage(text).width() == 33) break;
  }
  // The loop may also end without a match; this stops the test before it measures the wrong code.
  ASSERT_EQ(ui::qrCodeImage(text).width(), 33);
  const gfx::Image image = QV2DCodeImage::createNonInterpolatedImage(text, 121);
  const QImage& bitmap = image.bitmap();
  EXPECT_EQ(bitmap.size(), QSize(121, 121));
  // One grey byte a pixel, so the loop below can judge a pixel by its grey value alone.
  EXPECT_EQ(bitmap.format(), QImage::Format_Grayscale8);
  EXPECT_EQ(image.scale(), 1);
  int dark = 0;
  for (int y = 0; y < bitmap.height(); ++y) {
    for (int x = 0; x < bitmap.width(); ++x) {
      const int grey = qGray(bitmap.pixel(x, y));
      // 121 is no multiple of 33, so smooth scaling would leave greys at the module edges; a value
      // other than 0 or 255 means the picture was interpolated.
      ASSERT_TRUE(grey == 0 || grey == 255) << x << "," << y << " " << grey;
      dark += grey == 0;
    }
  }
  // Guards against a blank picture, which would pass the check above: more than 3660 of the 14641
  // pixels must be dark.
  EXPECT_GT(dark, 121 * 121 / 4);
  // Top-left finder: 7 modules of about 3.67 pixels, dark at its corner.
  EXPECT_EQ(qGray(bitmap.pixel(0, 0)), 0);
  // No text gives a null picture, which is what leaves the code page without an image when it has
  // no link.
  EXPECT_TRUE(QV2DCodeImage::createNonInterpolatedImage(QString(), 121).isNull());
  // The size asked for is met exactly even though 200 / 33 is about 6.06 pixels a module; it is
  // not rounded to whole modules.
  EXPECT_EQ(QV2DCodeImage::createNonInterpolatedImage(text, 200).bitmap().size(), QSize(200, 200));
}

}  // namespace
