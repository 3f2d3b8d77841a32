// How the community's rows and headers write a trader's figures, and how a page reads an id.
#include <gtest/gtest.h>

#include <QString>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include "app/api/QVOrder.h"
#include "app/api/QVProduct.h"
#include "app/api/QVUser.h"
#include "app/community/QVCommunityFigures.h"
#include "app/community/QVDecimalID.h"
#include "app/community/QVFansCell.h"
#include "app/community/QVFollowCell.h"
#include "app/community/QVMasterCell.h"
#include "app/community/QVProDetailCell.h"
#include "app/community/QVRankTransCell.h"
#include "app/community/QVSearchUserCell.h"
#include "app/community/QVSuperDetailHeaderView.h"
#include "app/core/QVTool.h"
#include "platform/graphics/image.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "tests/app/community/community_test_support.h"
#include "tests/app/core/time_zone_scope.h"

namespace {

using communitytest::CommunityApp;

// The cases fill community rows and headers directly with hand-made models, then compare the text,
// colours and pictures that come out, without opening a screen. Red stands for a gain, green for a
// loss, and grey for zero or a missing figure. Tables of cases pair an input with what should be
// shown, and a fresh cell is made for each table entry so that no earlier text can satisfy a
// check. The two plain tests at the end call the id parser and the single-precision reading with
// no app behind them.
const QColor kRed = QVTool::redColor();
const QColor kGreen = QVTool::greenColor();
const QColor kGrey = QVTool::colorWithHexString(QStringLiteral("#999999"));

// The trailing arguments follow the style and the reuse id, so a cell whose constructor needs
// more, such as the rank type of the master row, is made through the same helper as one that needs
// nothing.
template <class Cell, class... Args>
std::shared_ptr<Cell> makeCell(Args... args) {
  return ui::View::create<Cell>(ui::TableViewCellStyle::Default, QStringLiteral("id"), args...);
}

class FiguresTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so this app exists before the test body makes its
  // first view.
  CommunityApp app;
};

// Which model fields feed the row depends on the rank type, while the labels stay the same. The
// first figure is therefore a return for type 0 but a winning rate for type 1, and the captions
// have to change with it.
TEST_F(FiguresTest, MasterRowFiguresReadByRankTypeInTheirOwnPrecision) {
  // A missing rate reads "--" in grey, whereas a missing trade count leaves its label empty.
  struct Case {
    int rankType;
    std::optional<double> first;
    std::optional<double> second;
    std::optional<qint64> count;
    QString firstText;
    QColor firstColor;
    QString secondText;
    QColor secondColor;
    QString countText;
  };
  // The same 0.045 reads 0.05 in single precision and 0.04 in double.
  const Case cases[] = {
      {0, -3.2, 12.5, 7, "-3.20%", kGreen, "12.50%", kRed, "7"},
      {0, 0.0, 0.045, 0, "0.00%", kGrey, "0.04%", kRed, "0"},
      {0, 0.045, std::nullopt, std::nullopt, "0.05%", kRed, "--", kGrey, ""},
      {0, std::nullopt, -0.001, 3, "--", kGrey, "-0.00%", kGrey, "3"},
      {1, 66.1, -6.2, 275, "66.10%", kRed, "-6.20%", kGreen, "275"},
  };
  // The entry with -0.001 matters for the colour: the text keeps the minus sign as "-0.00%", yet
  // the expected colour is the grey of zero, so the sign of the raw value cannot decide it.
  for (const Case& c : cases) {
    auto master = std::make_shared<QVUser>();
    master->id = 10002;
    master->rank = 1;
    // Only the fields of the tested rank type are set. If the row read a field of the other
    // period, it would find nothing and show "--" instead of the expected number.
    if (c.rankType == 0) {
      master->month_profit_rate = c.first;
      master->month_winning_percentage = c.second;
      master->month_trade_count = c.count;
    } else {
      master->winning_percentage = c.first;
      master->total_profit_rate = c.second;
      master->trade_count = c.count;
    }
    const auto cell = makeCell<QVMasterCell>(c.rankType);
    cell->setRank(master);
    // The trace names the table entry in a failure message, since the checks below share their
    // line numbers across the loop.
    SCOPED_TRACE(c.firstText.toStdString() + " / " + c.secondText.toStdString());
    EXPECT_EQ(cell->earningValueLabel()->text(), c.firstText);
    EXPECT_EQ(cell->earningValueLabel()->textColor(), c.firstColor);
    EXPECT_EQ(cell->winningValueLabel()->text(), c.secondText);
    EXPECT_EQ(cell->winningValueLabel()->textColor(), c.secondColor);
    EXPECT_EQ(cell->tradesNumValueLabel()->text(), c.countText);
    EXPECT_EQ(cell->earningLabel()->text(),
              c.rankType == 0 ? QStringLiteral("月收益") : QStringLiteral("总胜率"));
    EXPECT_EQ(cell->tradesNumLabel()->text(),
              c.rankType == 0 ? QStringLiteral("月交易次数") : QStringLiteral("总交易次数"));
  }
}

// The two lists format the same kind of figure differently, so a formatter shared between them
// would break one of the two halves here.
TEST_F(FiguresTest, FriendRowsWriteTheirReturnsAsTheirListsDo) {
  // Above zero 12.3 is padded to "+12.30%", while below zero -0.125 keeps its three decimals,
  // which rounding to two would lose.
  struct Case {
    std::optional<double> total;
    QString text;
    QColor color;
  };
  // Fans: "+" and two decimals at or above zero, the number as sent below it.
  for (const Case& c :
       {Case{12.3, "+12.30%", kRed}, Case{-3.5, "-3.5%", kGreen}, Case{0.0, "+0.00%", kGrey},
        Case{-0.125, "-0.125%", kGreen}, Case{std::nullopt, "--", kGrey}}) {
    QVUser fan;
    fan.total_profit_rate = c.total;
    const auto cell = makeCell<QVFansCell>();
    cell->fillCellWithPushModel(fan);
    EXPECT_EQ(cell->monthValueLabel()->text(), c.text);
    EXPECT_EQ(cell->monthValueLabel()->textColor(), c.color) << c.text.toStdString();
  }

  // Followees: the day's best without decimals beside its mark, the month with two.
  auto followee = std::make_shared<QVUser>();
  // Zero is a real value here and reads "0%", unlike the unset month return, which reads "--".
  // Both are grey, so the text is what tells them apart.
  followee->max_profit = 0;
  followee->follow = true;
  auto cell = makeCell<QVFollowCell>();
  cell->fillCellWithPushModel(followee);
  EXPECT_EQ(cell->dayValueLabel()->text(), QStringLiteral("0%"));
  EXPECT_EQ(cell->dayValueLabel()->textColor(), kGrey);
  EXPECT_TRUE(cell->ledImageView()->image().isNull()) << "no mark at zero";
  EXPECT_EQ(cell->monthValueLabel()->text(), QStringLiteral("--"));
  EXPECT_EQ(cell->monthValueLabel()->textColor(), kGrey);
  EXPECT_EQ(cell->followImageView()->image().name(), QStringLiteral("qv_follow"));

  // The same cell and the same model are filled a second time, as happens to a reused row: -5.6
  // rounds to "-6%" and 3.456 to "3.46%", and the mark, colour and follow picture must all replace
  // the earlier ones.
  followee->max_profit = -5.6;
  followee->month_profit_rate = 3.456;
  followee->follow = false;
  cell->fillCellWithPushModel(followee);
  EXPECT_EQ(cell->dayValueLabel()->text(), QStringLiteral("-6%"));
  EXPECT_EQ(cell->ledImageView()->image().name(), QStringLiteral("qv_green_led"));
  EXPECT_EQ(cell->monthValueLabel()->text(), QStringLiteral("3.46%"));
  EXPECT_EQ(cell->monthValueLabel()->textColor(), kRed);
  EXPECT_EQ(cell->followImageView()->image().name(), QStringLiteral("qv_no_follow"));
  EXPECT_EQ(cell->headImageView()->image().name(), QStringLiteral("thumb.jpg"))
      << "a user without an avatar keeps the empty one";
}

// No rounding or padding is applied: 12.345678 keeps its six decimals and 18 gets none. The
// percent sign stays even when the figure is missing.
TEST_F(FiguresTest, SearchRowShowsTheMonthAsSentAndAPercentAfterAMissingOne) {
  struct Case {
    std::optional<double> month;
    QString text;
  };
  for (const Case& c : {Case{std::nullopt, "月收益率 --%"}, Case{12.345678, "月收益率 12.345678%"},
                        Case{-3.5, "月收益率 -3.5%"}, Case{18, "月收益率 18%"}}) {
    auto user = std::make_shared<QVUser>();
    user->id = 10002;
    user->month_profit_rate = c.month;
    const auto cell = makeCell<QVSearchUserCell>();
    cell->fillCellWithUser(user);
    EXPECT_EQ(cell->monthLabel()->text(), c.text);
  }
}

TEST_F(FiguresTest, MasterPageFiguresCarryOneDecimalAndProductRowsTwo) {
  auto made = ui::View::create<QVSuperDetailHeaderView>(QRectF(0, 0, 375, 192), 1.0);
  QVUser master;
  master.month_profit_rate = 12.34;
  master.max_profit = 3.456;
  // The winning rate is left unset on purpose, so one call covers both the rounding, 12.34 to
  // "12.3%" and 3.456 to "3.5%", and the placeholder.
  made->showFigures(master);
  EXPECT_EQ(made->monthLabel()->text(), QStringLiteral("12.3%"));
  EXPECT_EQ(made->winLabel()->text(), QStringLiteral("--"));
  EXPECT_EQ(made->dayLabel()->text(), QStringLiteral("3.5%"));

  QVProduct product;
  product.name = QStringLiteral("现货黄金");
  product.avg_rate = -1.2;
  product.ptrade_count = 4;
  const auto row = makeCell<QVRankTransCell>();
  // The row takes a plain pointer; the product lives on the stack until the end of the test and so
  // outlasts this use.
  row->fillCellWithQVTrans(&product);
  EXPECT_EQ(row->averLabel()->text(), QStringLiteral("-1.20%"));
  EXPECT_EQ(row->averLabel()->textColor(), kGreen);
  EXPECT_EQ(row->dayLabel()->text(), QStringLiteral("--"));
  EXPECT_EQ(row->dayLabel()->textColor(), kGrey);
  EXPECT_EQ(row->transCount()->text(), QStringLiteral("4"));
  // Filling with null comes after a real product, so the check also proves that the old name does
  // not linger in a reused row.
  row->fillCellWithQVTrans(nullptr);
  EXPECT_EQ(row->nameLabel()->text(), QStringLiteral("--"));
  EXPECT_EQ(row->symbolLabel()->text(), QStringLiteral("--"));
}

TEST_F(FiguresTest, OrderRowsShowSixDecimalsOfTheDoubleAndTheTimeInTheDevicesZone) {
  // The expected times hold in a zone eight hours ahead of UTC. The object is named so that it
  // lives until the end of the test; an unnamed temporary would be destroyed at once.
  TimeZoneScope shanghai("Asia/Shanghai");
  struct Case {
    std::optional<QString> side;
    std::optional<double> price;
    std::optional<double> yield;
    std::optional<QString> stamp;
    QString icon, priceText, yieldText;
    QColor yieldColor;
    QString time;
  };
  // The first two stamps are the same instant written with different offsets: 01:30 UTC is 09:30
  // in Shanghai. A missing stamp reads "--", but one that cannot be parsed leaves the time empty.
  const Case cases[] = {
      {"买入", 1234.5678, 5, "2017-03-01T09:30:00+0800", "qv_rec_ico_buy", "1234.567800", "5.00%",
       kRed, "2017-03-01 09:30"},
      {"卖出", 1.5, 0, "2017-03-01T01:30:00Z", "qv_rec_ico_sell", "1.500000", "0.00%", kGrey,
       "2017-03-01 09:30"},
      {std::nullopt, std::nullopt, std::nullopt, std::nullopt, "qv_rec_ico_sell", "--,", "--",
       kGrey, "--"},
      {"买入", -0.25, -2, "yesterday", "qv_rec_ico_buy", "-0.250000", "-2.00%", kGreen, ""},
  };
  for (const Case& c : cases) {
    QVOrder order;
    order.side_name = c.side;
    order.avg_px = c.price;
    order.profit_rate = c.yield;
    order.last_updated = c.stamp;
    const auto cell = makeCell<QVProDetailCell>();
    cell->fillCellWithQVTransDetail(order);
    SCOPED_TRACE(c.priceText.toStdString());
    EXPECT_EQ(cell->typeImageView()->image().name(), c.icon);
    EXPECT_EQ(cell->priceLabel()->text(), c.priceText);
    EXPECT_EQ(cell->yieldLabel()->text(), c.yieldText);
    EXPECT_EQ(cell->yieldLabel()->textColor(), c.yieldColor);
    EXPECT_EQ(cell->timeLabel()->text(), c.time);
  }
}

// A leading minus and leading zeros are accepted, while a plus sign, spaces, exponents and
// full-width digits are refused. The entries on both sides of each 64-bit limit show that a number
// one step too large gives no id instead of a clamped or wrapped one.
TEST(DecimalIDTest, OnlyAWholeDecimalNumberWithin64BitsIsAnId) {
  struct Case {
    std::optional<QString> text;
    std::optional<qint64> id;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"12a", std::nullopt},
      {" 12", std::nullopt},
      {"12 ", std::nullopt},
      {"+12", std::nullopt},
      {"1e3", std::nullopt},
      {"-", std::nullopt},
      {"１２", std::nullopt},  // full-width digits
      {"10002", 10002},
      {"007", 7},
      {"-5", -5},
      {"9223372036854775807", std::numeric_limits<qint64>::max()},
      {"9223372036854775808", std::nullopt},
      {"-9223372036854775808", std::numeric_limits<qint64>::min()},
      {"-9223372036854775809", std::nullopt},
      {"99999999999999999999999", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QVDecimalID(c.text), c.id) << c.text.value_or(QStringLiteral("(none)")).toStdString();
  }
}

// Converting a double beyond the range of float is undefined behaviour in C++, so such values have
// to be caught before the cast and turned into infinity of the same sign.
TEST(CommunityFiguresTest, SingleReadingNeverConvertsOutOfRange) {
  using QVCommunityFigures::single;
  // Widening a float to double is exact, so the rounding to single precision is the sole
  // difference from the 0.045 passed in, and plain equality is enough.
  EXPECT_EQ(single(0.045), static_cast<double>(0.045f));
  EXPECT_EQ(single(1e300), std::numeric_limits<double>::infinity());
  EXPECT_EQ(single(-1e300), -std::numeric_limits<double>::infinity());
  // NaN compares unequal even to itself, so it needs isnan rather than an equality check.
  EXPECT_TRUE(std::isnan(single(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_EQ(QVCommunityFigures::singlePercent(1e300, 2), QStringLiteral("inf%"));
}

}  // namespace
