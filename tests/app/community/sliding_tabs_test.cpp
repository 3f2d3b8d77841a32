// The sliding tab bar and the badge ranking row, which no screen makes: built, tested and
// shown in a gallery.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/api/QVUser.h"
#include "app/community/QVRankingCell.h"
#include "app/community/QVSlitherView.h"
#include "app/core/QVTool.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/view_controller.h"
#include "tests/app/community/community_test_support.h"

namespace {

using communitytest::CommunityApp;

// Once a title has been picked it carries kSelected and the others kPlain. A bar nobody has
// touched starts with pure red on its first title instead.
const QColor kSelected = QVTool::colorWithHexString(QStringLiteral("#d6262e"));
const QColor kPlain = QVTool::colorWithHexString(QStringLiteral("#8c8a8a"));

// Puts one bar of four titles on a shown screen for each test. The bar is 375 points wide, so a
// title takes 375 / 4 = 93.75 points.
class SlidingTabsTest : public ::testing::Test {
 protected:
  SlidingTabsTest() {
    auto screen = ui::ViewController::create<ui::ViewController>();
    app.show(screen);
    bar = ui::View::create<QVSlitherView>();
    bar->setFrame(QRectF(0, 64, 375, 44));
    // Every report from the bar lands in told, in order, which lets a test tell a selection that
    // was announced from a silent one.
    bar->setSelectBlock([this](int index) { told.push_back(index); });
    screen->view()->addSubview(bar);
    app.driver.runUntilIdle();
  }
  // The index is not checked, so keep it within 0 to 3. The label belongs to the bar, and the
  // reference lasts only as long as the bar keeps it.
  const ui::Label& title(int index) const {
    return *bar->labelArr()[static_cast<std::size_t>(index)];
  }

  CommunityApp app;
  std::shared_ptr<QVSlitherView> bar;
  std::vector<int> told;
};

TEST_F(SlidingTabsTest, ATapOnAnotherTitleSelectsItAndTellsTheBlockTheSelectedOneTellsNothing) {
  ASSERT_EQ(bar->labelArr().size(), 4u);
  EXPECT_EQ(title(0).textColor(), QColor::fromRgbF(1, 0, 0));
  // The tag is 1000 plus the title's index, so the fourth title has 1003.
  EXPECT_EQ(title(3).tag(), 1003);
  // The first title is already the selected one, so this tap must leave told empty.
  ASSERT_TRUE(app.driver.tap(title(0)));
  app.driver.runUntilIdle();
  EXPECT_TRUE(told.empty());

  ASSERT_TRUE(app.driver.tap(title(2)));
  app.driver.runUntilIdle();
  EXPECT_EQ(told, std::vector<int>{2});
  EXPECT_EQ(title(2).textColor(), kSelected);
  EXPECT_EQ(title(2).font(), gfx::Font::bold(18));
  EXPECT_EQ(title(0).textColor(), kPlain);
  EXPECT_EQ(title(0).font(), gfx::Font::system(16));
  // The line sits under the third title: 93.75 * 2 = 187.5.
  EXPECT_DOUBLE_EQ(bar->lineLabel()->frame().left(), 375.0 / 4 * 2);
}

TEST_F(SlidingTabsTest, FollowingAPagerMovesTheLineAQuarterAndSelectsThePageSilently) {
  // One and a half pages of 375 points, so x = 562.5. The line goes to a quarter of that, 140.625,
  // while the page index drops its fraction and becomes 1.
  const QPointF offset(1.5 * 375, 0);
  bar->changeTitleLabelWithContentOffset(offset);
  bar->changeTitleLabelColorWithContentOffset(offset);
  app.driver.runUntilIdle();
  EXPECT_DOUBLE_EQ(bar->lineLabel()->frame().left(), 0.375 * 375);
  EXPECT_EQ(bar->lastLabel().get(), &title(1));
  EXPECT_EQ(title(1).textColor(), kSelected);
  // A tap makes the title bold at 18 points; following the pager gives the same size in the
  // regular weight.
  EXPECT_EQ(title(1).font(), gfx::Font::system(18)) << "not bold";
  EXPECT_TRUE(told.empty());

  // Offsets outside the four titles change nothing.
  for (double x : {-10.0, 4 * 375.0, qQNaN()})
    bar->changeTitleLabelColorWithContentOffset(QPointF(x, 0));
  // -10 lies before the first page, 1500 would be index 4 of four titles, and NaN fails every
  // comparison, so it needs its own check before it is turned into an index.
  EXPECT_EQ(bar->lastLabel().get(), &title(1));
}

TEST(RankingRowTest, TheFirstThreeRowsCarryBadgesAndTheRestTheirNumber) {
  CommunityApp app;
  QVUser record;
  record.name = QStringLiteral("金牛先生");
  struct Case {
    int row;
    QString badge;
  };
  // Rows count from 0, so row 3 is the fourth place and the first one without a badge.
  for (const Case& c : {Case{0, "qv_gold_badge"}, Case{1, "qv_blue_badge"},
                        Case{2, "qv_gray_badge"}, Case{3, ""}}) {
    const auto cell =
        ui::View::create<QVRankingCell>(ui::TableViewCellStyle::Default, QStringLiteral("rank"), 0);
    cell->fillCellWithQVPay(record, ui::IndexPath{0, c.row});
    // Badge and number exclude each other: exactly one of the two views is visible in each row.
    EXPECT_EQ(cell->iconImageView()->isHidden(), c.badge.isEmpty()) << c.row;
    EXPECT_EQ(cell->rankLabel()->isHidden(), !c.badge.isEmpty()) << c.row;
    if (!c.badge.isEmpty()) EXPECT_EQ(cell->iconImageView()->image().name(), c.badge);
    EXPECT_EQ(cell->nameLabel()->text(), QStringLiteral("金牛先生"));
    // The record has nothing but a name, and the picture is then thumb.jpg.
    EXPECT_EQ(cell->headImageView()->image().name(), QStringLiteral("thumb.jpg"));
  }
  const auto fourth =
      ui::View::create<QVRankingCell>(ui::TableViewCellStyle::Default, QStringLiteral("rank"), 0);
  fourth->fillCellWithQVPay(record, ui::IndexPath{0, 3});
  // The number shown is the row plus one.
  EXPECT_EQ(fourth->rankLabel()->text(), QStringLiteral("4"));
  EXPECT_EQ(fourth->rankLabel()->textColor(),
            QVTool::colorWithHexString(QStringLiteral("#df301b")));
}

TEST(RankingRowTest, BadgesAreScaledOnTheWidestScreenOnly) {
  for (const auto& [screen, size] :
       {std::pair(QSizeF(375, 667), QSizeF(25, 40)), std::pair(QSizeF(320, 480), QSizeF(25, 40)),
        std::pair(QSizeF(414, 736), QSizeF(27.6, 44.16))}) {
    CommunityApp app(screen);
    const auto cell =
        ui::View::create<QVRankingCell>(ui::TableViewCellStyle::Default, QStringLiteral("rank"), 0);
    cell->setFrame(QRectF(0, 0, screen.width(), 80));
    // The cell is in no window here, so its layout has to be asked for before the frames are read.
    cell->layoutIfNeeded();
    EXPECT_NEAR(cell->iconImageView()->frame().width(), size.width(), 1e-9);
    EXPECT_NEAR(cell->iconImageView()->frame().height(), size.height(), 1e-9);
  }
}

// A page a person can look at: the tab bar and ranking rows 0 to 3.
TEST(CommunityGalleryTest, TheSlidingTabBarAndRankingRows) {
  CommunityApp app;
  auto screen = ui::ViewController::create<ui::ViewController>();
  app.show(screen);
  screen->view()->setBackgroundColor(QColor(0xee, 0xee, 0xee));
  auto bar = ui::View::create<QVSlitherView>();
  bar->setFrame(QRectF(0, 74, 375, 44));
  screen->view()->addSubview(bar);
  const char* names[] = {"金牛先生", "黄金猎手", "外汇小白兔", "波段之王"};
  for (int row = 0; row < 4; ++row) {
    QVUser record;
    record.name = QString::fromUtf8(names[row]);
    const auto cell =
        ui::View::create<QVRankingCell>(ui::TableViewCellStyle::Default, QStringLiteral("rank"), 0);
    // Rows start every 80 points and are 79 high, which leaves a one-point gap of background
    // between them. The first begins at 130, below the bar's lower edge at 118.
    cell->setFrame(QRectF(0, 130 + 80.0 * row, 375, 79));
    cell->fillCellWithQVPay(record, ui::IndexPath{0, row});
    screen->view()->addSubview(cell);
  }
  app.driver.runUntilIdle();
  EXPECT_TRUE(app.driver.find(QStringLiteral("热门交易")));
  EXPECT_FALSE(app.driver.saveSnapshot(QStringLiteral("community_gallery_sliding_tabs")).isEmpty());
}

}  // namespace
