/*
 * Checks a bar of equally wide titles with a strip under the selected one, both alone and tied to
 * a paging scroll view. PagedBar joins the two both ways: a scroll moves the strip and its end
 * selects the title, while a tap on a title runs the select block, which sets the scroll offset.
 * The block must run for taps but not for selections that come from scrolling. The last tests call
 * the bar's offset methods directly with values that name no title, and try a bar without titles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/core/QVTool.h"
#include "app/core/widgets/GSCustomSegmentView.h"
#include "platform/ui/containers/scroll_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/renderer.h"
#include "tests/app/widgets/widgets_test_support.h"

namespace {

using screentest::HeldFinger;
using screentest::kProfiles;
using screentest::Screen;

const QStringList kTradingTitles{QStringLiteral("持仓"), QStringLiteral("委托"),
                                 QStringLiteral("交易"), QStringLiteral("资金")};

QColor hex(const char* text) {
  return QVTool::colorWithHexString(QString::fromLatin1(text));
}

// Colour and size must both match, so a label left half changed is neither selected nor
// unselected.
bool looksSelected(const ui::Label& label) {
  return label.textColor() == hex("#333333") && label.font().pointSize() == 16;
}
bool looksUnselected(const ui::Label& label) {
  return label.textColor() == hex("#999999") && label.font().pointSize() == 14;
}

// The trading tab's arrangement: the bar over four screen-wide pages of a paging scroll view
// that keeps the bar in step, and a select block that moves the pages.
class PagedBar : public ui::ScrollViewDelegate {
 public:
  // The pages start at 64 + 44 = 108, right under the bar, and stop 44 short of the screen's
  // bottom: 515 high on 667. The scroll view does not report to this object until attach() has
  // run.
  explicit PagedBar(Screen& screen, bool bounces = false) {
    const double sw = screen.width();
    bar = GSCustomSegmentView::initWithItem(kTradingTitles);
    bar->setFrame(QRectF(0, 64, sw, 44));
    bar->setBackgroundColor(hex("#F3F8FE"));
    pages = ui::View::create<ui::ScrollView>(QRectF(0, 108, sw, screen.height() - 152));
    pages->setPagingEnabled(true);
    pages->setBounces(bounces);
    pages->setContentSize(QSizeF(4 * sw, pages->frame().height()));
    for (int i = 0; i < 4; ++i) {
      auto page = ui::View::create<ui::Label>(QRectF(i * sw, 0, sw, pages->frame().height()));
      page->setText(kTradingTitles[i]);
      page->setTextAlignment(gfx::TextAlignment::Center);
      page->setBackgroundColor(QColor::fromHsv(40 + 60 * i, 30, 250));
      pages->addSubview(page);
    }
    screen.window->addSubview(bar);
    screen.window->addSubview(pages);
    // Captures a plain pointer, so the host must stay alive while the bar can still be tapped; the
    // window holds the bar on its own.
    bar->setSelectBlock([this, sw](long index) {
      blockCalls.push_back(index);
      pages->setContentOffset(QPointF(index * sw, pages->contentOffset().y()));
    });
    screen.driver.runUntilIdle();
  }
  // The delegate is passed as a shared_ptr, which cannot exist yet while the constructor runs;
  // hence this second step.
  std::shared_ptr<PagedBar> attach(const std::shared_ptr<PagedBar>& self) {
    pages->setDelegate(self);
    return self;
  }

  // Runs as the pages scroll and moves only the strip; the selected title stays as it was until
  // the deceleration ends.
  void scrollViewDidScroll(ui::ScrollView& scrollView) override {
    bar->changeTitleLabelWithContentOffset(scrollView.contentOffset());
  }
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override {
    bar->changeTitleLabelColorWithContentOffset(scrollView.contentOffset());
  }

  double stripX() const { return bar->lineLabel()->frame().x(); }

  std::shared_ptr<GSCustomSegmentView> bar;
  std::shared_ptr<ui::ScrollView> pages;
  std::vector<long> blockCalls;
};

std::shared_ptr<PagedBar> pagedBar(Screen& screen, bool bounces = false) {
  auto host = std::make_shared<PagedBar>(screen, bounces);
  return host->attach(host);
}

class SegmentBarProfileTest : public ::testing::TestWithParam<QSizeF> {};

// Four titles at 320 / 375 / 414: segments 80 / 93.75 / 103.5 wide, labels 44 / 51.5625 /
// 56.925 high, the red bar half a segment wide a quarter segment in.
TEST_P(SegmentBarProfileTest, MeasuresComeFromTheScreenWidth) {
  Screen screen(GetParam());
  const double sw = screen.width();
  const double w = sw / 4;
  auto host = pagedBar(screen);
  GSCustomSegmentView& bar = *host->bar;
  ASSERT_EQ(bar.labelArray().size(), 4u);
  for (int i = 0; i < 4; ++i) {
    const auto& label = bar.labelArray()[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(label->tag(), 1000 + i);
    EXPECT_EQ(label->text(), kTradingTitles[i]);
    EXPECT_DOUBLE_EQ(label->frame().x(), w * i);
    EXPECT_DOUBLE_EQ(label->frame().width(), w);
    // Labels grow with the screen while the bar stays 44 high. On 375 they are 51.5625 high and
    // centred at 22, so they reach past the bar by the same amount above and below.
    EXPECT_DOUBLE_EQ(label->frame().height(), sw / 320 * 44);
    EXPECT_DOUBLE_EQ(label->center().y(), 22);
    EXPECT_TRUE(i == 0 ? looksSelected(*label) : looksUnselected(*label));
  }
  EXPECT_EQ(bar.lineLabel()->frame(), QRectF(0, 42, w, 2));
  const auto& red = bar.lineLabel()->subviews().front();
  EXPECT_EQ(red->frame(), QRectF(w / 4, 0, w / 2, 2));
  EXPECT_EQ(red->backgroundColor(), QVTool::redColor());
  // Last among the subviews, so it is drawn over the strip where they overlap; 43.5 + 0.5 ends on
  // the bar's lower edge.
  const auto& hairline = bar.subviews().back();
  EXPECT_EQ(hairline->frame(), QRectF(0, 43.5, sw, 0.5));
  EXPECT_EQ(hairline->backgroundColor(), hex("#cccccc"));
  screentest::saveSample(ui::Renderer::render(bar),
                         "segment-bar-rest-" + screentest::profileName(GetParam()));

  // The records' bar: a clear background over the white screen.
  const auto records =
      GSCustomSegmentView::initWithItem({QStringLiteral("全部"), QStringLiteral("待支付"),
                                         QStringLiteral("进行中"), QStringLiteral("成功")});
  records->setFrame(QRectF(0, 0, sw, 44));
  records->setBackgroundColor(Qt::white);
  screentest::saveSample(ui::Renderer::render(*records),
                         "segment-bar-records-" + screentest::profileName(GetParam()));
}

// On 375: half way to page 1 the strip is at 46.875; a tap on the third title puts it at 187.5.
TEST_P(SegmentBarProfileTest, TheStripFollowsTheFingerAndSettlingSelectsThePageWithoutTheBlock) {
  Screen screen(GetParam());
  const double sw = screen.width();
  auto host = pagedBar(screen);
  // From x 300 to 112.5 on a 375-point screen: the finger travels half a width to the left, and
  // the pages follow it point for point.
  HeldFinger finger(screen, QPointF(sw - 75, 300));
  finger.moveTo(QPointF(sw / 2 - 75, 300));
  ASSERT_DOUBLE_EQ(host->pages->contentOffset().x(), sw / 2);
  // Four segments share one screen width, so the strip covers a quarter of the distance the pages
  // do: 187.5 / 4.
  EXPECT_DOUBLE_EQ(host->stripX(), sw / 8);
  EXPECT_EQ(host->bar->selectedIndex(), 0);
  screentest::saveSample(screentest::screenPicture(),
                         "segment-bar-mid-swipe-" + screentest::profileName(GetParam()));

  // Another 15 points take the offset to 202.5 on 375, past the middle, so paging settles on page
  // 1 and not back on page 0.
  finger.moveTo(QPointF(sw / 2 - 90, 300), 2, 0.05);
  screen.advance(0.2);  // held still: no flick
  finger.lift();
  screen.advance(1);
  EXPECT_DOUBLE_EQ(host->pages->contentOffset().x(), sw);
  EXPECT_DOUBLE_EQ(host->stripX(), sw / 4);
  EXPECT_EQ(host->bar->selectedIndex(), 1);
  EXPECT_TRUE(looksSelected(*host->bar->labelArray()[1]));
  EXPECT_TRUE(looksUnselected(*host->bar->labelArray()[0]));
  EXPECT_TRUE(host->blockCalls.empty());
}

TEST_P(SegmentBarProfileTest, ATapOnAnotherTitleMovesTheStripAndRunsTheBlockOnce) {
  Screen screen(GetParam());
  const double sw = screen.width();
  auto host = pagedBar(screen);
  ASSERT_TRUE(screen.driver.tap(*screen.driver.find(QStringLiteral("交易"))));
  EXPECT_DOUBLE_EQ(host->stripX(), sw / 2);
  EXPECT_EQ(host->blockCalls, std::vector<long>{2});
  EXPECT_EQ(host->bar->selectedIndex(), 2);
  EXPECT_TRUE(looksSelected(*host->bar->labelArray()[2]));
  EXPECT_TRUE(looksUnselected(*host->bar->labelArray()[0]));
  EXPECT_DOUBLE_EQ(host->pages->contentOffset().x(), 2 * sw);
  screentest::saveSample(screentest::screenPicture(),
                         "segment-bar-after-tap-" + screentest::profileName(GetParam()));

  // The title is selected already, so a second tap must not add to the recorded calls.
  screen.driver.tap(*screen.driver.find(QStringLiteral("交易")));
  EXPECT_EQ(host->blockCalls, std::vector<long>{2});
}

INSTANTIATE_TEST_SUITE_P(Profiles, SegmentBarProfileTest, ::testing::ValuesIn(kProfiles));

TEST(SegmentBarTest, ABounceBelowZeroSelectsTheFirstTitle) {
  Screen screen;
  auto host = pagedBar(screen, true);
  screen.driver.tap(*screen.driver.find(QStringLiteral("资金")));
  ASSERT_EQ(host->bar->selectedIndex(), 3);
  // Stands in for a bounce that ends just left of page 0, which must still count as page 0. The
  // selection goes from 3 to 0 without running the block, so only the tap's 3 is recorded.
  host->bar->changeTitleLabelColorWithContentOffset(QPointF(-0.3, 0));
  EXPECT_EQ(host->bar->selectedIndex(), 0);
  EXPECT_EQ(host->blockCalls, std::vector<long>{3});
}

// An index outside the titles used to be read from the label list.
TEST(SegmentBarTest, OffsetsPastTheEndsOrNotANumberChangeNothing) {
  Screen screen;
  auto host = pagedBar(screen);
  GSCustomSegmentView& bar = *host->bar;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  // Puts the strip at 375 / 4 = 93.75 first, so that the last check can tell an ignored offset
  // from a strip sent back to 0. The selection stays at 0.
  bar.changeTitleLabelWithContentOffset(QPointF(375, 0));
  // 1500 is index 4, one past the last title; -375 and -387.5 lie a page or more to the left. NaN
  // and the infinities have no index at all.
  for (const double x : {4 * 375.0, 5000.0, -375.0, -0.5 * 375 - 200, nan, infinity, -infinity}) {
    SCOPED_TRACE(x);
    bar.changeTitleLabelColorWithContentOffset(QPointF(x, 0));
    EXPECT_EQ(bar.selectedIndex(), 0);
    EXPECT_TRUE(looksSelected(*bar.labelArray()[0]));
  }
  bar.changeTitleLabelWithContentOffset(QPointF(nan, 0));
  bar.changeTitleLabelWithContentOffset(QPointF(infinity, 0));
  EXPECT_DOUBLE_EQ(host->stripX(), 93.75);
}

TEST(SegmentBarTest, WithoutTitlesOnlyTheHairlineShows) {
  Screen screen;
  const auto bar = GSCustomSegmentView::initWithItem({});
  bar->setFrame(QRectF(0, 64, 375, 44));
  screen.window->addSubview(bar);
  ASSERT_EQ(bar->subviews().size(), 1u);
  EXPECT_EQ(bar->subviews().front()->frame(), QRectF(0, 43.5, 375, 0.5));
  EXPECT_EQ(bar->lineLabel(), nullptr);
  // -1 means that no title is selected. There is no strip either, so both offset calls below have
  // to manage with a null lineLabel().
  EXPECT_EQ(bar->selectedIndex(), -1);
  bar->changeTitleLabelWithContentOffset(QPointF(100, 0));
  bar->changeTitleLabelColorWithContentOffset(QPointF(100, 0));
  screen.driver.runUntilIdle();
  EXPECT_EQ(bar->subviews().size(), 1u);
}

}  // namespace
