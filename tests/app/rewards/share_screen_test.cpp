/*
 * Drives the share screen by tapping its targets and checks what reaches the share service, the
 * broker and the navigation stack. The fixture plays the share service: its asker records the
 * request in asked and answers with code, so a test sets code before it taps. openPage shows the
 * screen as a page and openOverlay presents it over a plain one; both sign in first and leave the
 * controller in screen, which tapTarget and overlayShown rely on. Targets are found by button tag,
 * 1000 to 1004 for the platforms and 1005 for the QR page.
 */
#include <gtest/gtest.h>

#include "app/api/QVUserModel.h"
#include "app/base/QVViewController.h"
#include "app/rewards/QV2DCodeViewController.h"
#include "app/rewards/QVShareTargetsPanel.h"
#include "app/rewards/QVShareViewController.h"
#include "platform/runtime/settings.h"
#include "platform/services/share.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "tests/app/rewards/rewards_test_support.h"

namespace {

using rewardstest::kShare;
using svc::Share;

// The message and link of the broker's default answer to kShare. The tests script only a failure
// for that path, so these two have to follow that answer when it changes.
const QString kMsg = QStringLiteral("我在用阔维交易，注册即送10美元赠金，一起来吧！");
const QString kUrl = QStringLiteral("https://example.invalid/invite?code=10001");

class ShareScreenTest : public ::testing::Test {
 protected:
  ShareScreenTest() {
    // Answers inside the call that asks, so the result is there when the tap has settled. code is
    // read at that moment through this, which lets a loop change it from tap to tap.
    Share::shared().setAsker([this](const svc::ShareRequest& request, Share::Answer answer) {
      asked.push_back(request);
      answer({code, request.data.text});
    });
  }

  std::shared_ptr<QVShareViewController> openPage() {
    app.signIn();
    screen = app.show(ui::ViewController::create<QVShareViewController>());
    return screen;
  }
  // The overlay over a plain screen, as the invitation records present it.
  std::shared_ptr<QVShareViewController> openOverlay() {
    app.signIn();
    presenter = app.show(ui::ViewController::create<QVViewController>());
    screen = ui::ViewController::create<QVShareViewController>();
    // Overlay mode is this flag together with the over-full-screen style, both set before
    // presenting. Page mode leaves them alone.
    screen->setIsShare(true);
    screen->setModalPresentationStyle(ui::ModalPresentationStyle::OverFullScreen);
    presenter->presentViewController(screen, false);
    app.settle();
    return screen;
  }
  // Compares with screen and not just with null, because the QR page's stack is presented from the
  // same place and must not pass for the overlay.
  bool overlayShown() { return app.navigation->presentedViewController() == screen; }
  void tapTarget(int tag) {
    // A failed assertion leaves only this helper, not the test that called it.
    ASSERT_TRUE(app.driver.tap(*screen->bottomView()->button(tag)));
    app.settle();
  }

  rewardstest::RewardsApp app;
  std::shared_ptr<ui::ViewController> presenter;
  std::shared_ptr<QVShareViewController> screen;
  std::vector<svc::ShareRequest> asked;
  int code = Share::kSuccess;
};

TEST_F(ShareScreenTest, EachTargetSharesTheMessageAndLinkToItsPlatform) {
  code = 3;  // nothing sent: the page keeps its state between the targets
  openPage();
  ASSERT_EQ(app.received(kShare).size(), 1u);
  EXPECT_EQ(app.received(kShare)[0].header("X-Access-Token"), app.token());
  struct Case {
    int tag;
    QString platform;
    svc::ShareRequest::Kind kind;
    QString text;
    svc::SharePlatformSettings settings;
  };
  // Only 1000 carries the link inside its text, as message, space, link, space, with empty
  // settings. The other four send the bare message and put the link in the settings, where 1003
  // and 1004 add a second text.
  const Case cases[] = {
      {1000,
       svc::shareplatform::kSina,
       svc::ShareRequest::Kind::Edit,
       kMsg + u' ' + kUrl + u' ',
       {}},
      {1001, svc::shareplatform::kWeChatSession, svc::ShareRequest::Kind::Post, kMsg, {kUrl, {}}},
      {1002, svc::shareplatform::kWeChatTimeline, svc::ShareRequest::Kind::Post, kMsg, {kUrl, {}}},
      {1003,
       svc::shareplatform::kQzone,
       svc::ShareRequest::Kind::Post,
       kMsg,
       {kUrl, QStringLiteral("阔维实盘")}},
      {1004,
       svc::shareplatform::kQQ,
       svc::ShareRequest::Kind::Post,
       kMsg,
       {kUrl, QStringLiteral("阔维实盘")}},
  };
  for (const Case& c : cases) {
    // Emptied for every tap, so a size of 1 means that this tap sent exactly one request.
    asked.clear();
    tapTarget(c.tag);
    ASSERT_EQ(asked.size(), 1u) << c.tag;
    const auto& request = asked[0];
    EXPECT_EQ(request.platforms, QStringList{c.platform}) << c.tag;
    EXPECT_EQ(request.kind, c.kind) << c.tag;
    EXPECT_EQ(request.data.text, c.text) << c.tag;
    EXPECT_EQ(request.data.urlResource, kUrl) << c.tag;
    EXPECT_FALSE(request.data.image.isNull()) << c.tag << ": the app icon";
    EXPECT_EQ(request.settings, c.settings) << c.tag;
  }
  EXPECT_TRUE(app.hud.empty()) << "a code other than 200 shows nothing";
  EXPECT_EQ(app.navigation->topViewController(), screen);
}

TEST_F(ShareScreenTest, APostedShareClosesTheOverlayAndOtherCodesChangeNothing) {
  struct Case {
    int tag;
    int code;
    bool closes;
    bool announced;
  };
  // The code decides whether the overlay closes, the target whether success is announced: 200
  // closes it for all five, but only 1003 and 1004 show the line. 1004 with 500 does neither.
  const Case cases[] = {
      {1003, 200, true, true},
      {1004, 200, true, true},
      {1001, 200, true, false},
      {1002, 200, true, false},
      {1000, 200, true, false},
      {1004, 500, false, false},
      {1001, Share::kCancelled, false, false},
  };
  for (const Case& c : cases) {
    code = c.code;
    // One app serves all rounds. Without this the success line of the 1004 round would still be
    // found in the 1001 round, which expects none.
    app.hud.clear();
    openOverlay();
    ASSERT_TRUE(overlayShown());
    tapTarget(c.tag);
    EXPECT_EQ(!overlayShown(), c.closes) << c.tag << " " << c.code;
    EXPECT_EQ(app.lastHud(QVHUD::Kind::Success),
              c.announced ? QStringLiteral("分享成功") : QString())
        << c.tag << " " << c.code;
    if (c.announced) {
      ASSERT_FALSE(app.hud.empty());
      EXPECT_EQ(app.hud.back().first, QVHUD::Kind::Success)
          << c.tag << ": the overlay leaving does not take the HUD with it";
    }
  }
}

TEST_F(ShareScreenTest, InPageModeAPostShowsSuccessAndThePageStays) {
  openPage();
  // code still has its default, kSuccess, so only the mode makes the difference to the overlay,
  // which the same target closes.
  tapTarget(1003);
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Success), QStringLiteral("分享成功"));
  EXPECT_EQ(app.navigation->topViewController(), screen);
  EXPECT_FALSE(app.navigation->presentedViewController());
}

TEST_F(ShareScreenTest, WithoutWeChatItsTargetsAreHiddenAndTheOthersKeepTheirPlaces) {
  // Changed before the page is opened, so the panel is built with the setting in force.
  app.changeSettings([](rt::AppSettings& settings) { settings.weChatInstalled = false; });
  openPage();
  const auto panel = screen->bottomView();
  for (int tag : {1001, 1002}) {
    EXPECT_TRUE(panel->button(tag)->isHidden());
    EXPECT_TRUE(panel->caption(tag)->isHidden());
  }
  const auto visible = app.driver.visibleTexts();
  EXPECT_TRUE(visible.contains(QStringLiteral("新浪微博")));
  EXPECT_FALSE(visible.contains(QStringLiteral("微信好友")));
  // The panel starts at x = -1, so a point inside it counts one more than on the screen: the
  // margin of 42 becomes 43. A unit is one point on the default phone.
  EXPECT_EQ(panel->button(1000)->frame().left(), 1 + 42);
  // 1003 begins the second row right under 1000. The hidden pair leaves its gap in the first row
  // instead of pulling other targets into it.
  EXPECT_EQ(panel->button(1003)->frame().left(), panel->button(1000)->frame().left());
  app.driver.saveSnapshot(QStringLiteral("rewards_share_page_no_wechat"));
}

TEST(ShareScreenLayoutTest, PanelsAreLaidOutInScreenUnits) {
  // Each size needs an app of its own, which is why this test does not use the fixture with its
  // single default screen.
  for (const QSizeF size : {QSizeF(375, 667), QSizeF(414, 736), QSizeF(320, 480)}) {
    rewardstest::RewardsApp sized(size);
    sized.signIn();
    auto page = sized.show(ui::ViewController::create<QVShareViewController>());
    // A unit is a 667th of the height: 1 on the first screen, about 1.10 on the second and 0.72 on
    // the third. Widths scale with it too, so a button of 51 units is about 36.7 points wide on
    // the 480 high screen.
    const double u = size.height() / 667;
    const auto panel = page->bottomView();
    EXPECT_DOUBLE_EQ(panel->frame().height(), 240 * u);
    // The panel reaches one point past the bottom and the left edge of the screen. The check of
    // 1002 takes that point off again to get from panel to screen coordinates.
    EXPECT_DOUBLE_EQ(panel->frame().bottom(), size.height() + 1);
    EXPECT_EQ(panel->frame().left(), -1);
    const auto first = panel->button(1000)->frame();
    EXPECT_DOUBLE_EQ(first.width(), 51 * u);
    // Rows are measured up from the panel's bottom: at 667 high the first ends at 240 - 130 = 110
    // and the second at 240 - 38 = 202.
    EXPECT_DOUBLE_EQ(first.bottom(), panel->frame().height() - 130 * u);
    EXPECT_DOUBLE_EQ(panel->button(1003)->frame().bottom(), panel->frame().height() - 38 * u);
    EXPECT_DOUBLE_EQ(panel->button(1002)->frame().right() - 1, size.width() - 42 * u)
        << "both margins 42u";
    EXPECT_DOUBLE_EQ(page->topView()->frame().height(), 156 * u);
    // The 64 at the top stays fixed while the rest scales: at 480 high the view starts at about 64
    // + 121.3 = 185.3.
    EXPECT_DOUBLE_EQ(page->centerView()->frame().top(), 64 + 168.5 * u);
    sized.driver.saveSnapshot(QStringLiteral("rewards_share_page_%1").arg(size.width()));
  }
}

TEST_F(ShareScreenTest, BeforeTheInfoArrivedATargetSendsNothingAndAsksAgain) {
  // Has to be scripted before the overlay opens, since opening it already asks for the info.
  app.server.script("GET", kShare, broker::Answer::error(500, "down"));
  openOverlay();
  ASSERT_FALSE(screen->shareInfo());
  for (int tag : {1000, 1004, 1005}) {
    tapTarget(tag);
    EXPECT_EQ(app.lastHud(QVHUD::Kind::Error), QStringLiteral("亲,您的网络不给力哦"));
  }
  EXPECT_TRUE(asked.empty()) << "no empty message goes out";
  EXPECT_TRUE(overlayShown()) << "and no QR page without a link";
  // One request from opening and one from each of the three taps.
  EXPECT_EQ(app.received(kShare).size(), 4u);

  // With the script gone the broker gives its default answer again. The next tap only fetches the
  // info and does not go on to share when it arrives; sharing takes another tap.
  app.server.clearScripts();
  app.hud.clear();
  tapTarget(1004);
  EXPECT_TRUE(screen->shareInfo()) << "asked again, it arrived";
  EXPECT_TRUE(asked.empty());
  tapTarget(1004);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].data.text, kMsg);
}

TEST_F(ShareScreenTest, TheCodeTargetOpensTheQRPageWhereItCanBeSeen) {
  openOverlay();
  tapTarget(1005);
  app.letTransitionsEnd();
  auto stack = std::dynamic_pointer_cast<ui::NavigationController>(
      app.navigation->presentedViewController());
  ASSERT_TRUE(stack) << "presented by the screen that presented the overlay";
  // Hides the fixture's code for the rest of this test.
  auto code = std::dynamic_pointer_cast<QV2DCodeViewController>(stack->viewControllers().front());
  ASSERT_TRUE(code);
  EXPECT_EQ(code->codeContext(), kUrl);
  EXPECT_TRUE(ui::TestDriver::isVisible(*code->imageView()));

  // The first QR stack has to go before the page mode half, or the cast below could find the old
  // one and pass without a new one being opened.
  app.navigation->dismissViewControllerAnimated(false);
  app.settle();
  openPage();
  tapTarget(1005);
  app.letTransitionsEnd();
  stack = std::dynamic_pointer_cast<ui::NavigationController>(
      app.navigation->presentedViewController());
  ASSERT_TRUE(stack);
  EXPECT_TRUE(std::dynamic_pointer_cast<QV2DCodeViewController>(stack->viewControllers().front()));
}

TEST_F(ShareScreenTest, ATapBesideThePanelClosesTheOverlayAndOnItDoesNothing) {
  openOverlay();
  const auto panel = screen->bottomView();
  // Twelve points below the panel's top is above the buttons: the first row starts at 240 - 130 -
  // 51 = 59. The tap therefore meets the panel itself.
  app.driver.tap(QPointF(panel->frame().center().x(), panel->frame().top() + 12));
  app.settle();
  EXPECT_TRUE(overlayShown());
  EXPECT_TRUE(asked.empty());
  app.driver.saveSnapshot(QStringLiteral("rewards_share_overlay"));
  // The panel starts at 667 + 1 - 240 = 428 here, so this point lies well above it.
  app.driver.tap(QPointF(180, 200));
  app.settle();
  EXPECT_FALSE(overlayShown());
}

TEST_F(ShareScreenTest, TheToggleSwapsTheTextPicture) {
  openPage();
  const auto toggle = screen->toggleButton();
  EXPECT_EQ(toggle->tag(), 1);
  ASSERT_TRUE(app.driver.tap(*toggle));
  EXPECT_EQ(toggle->tag(), 2);
  // Equal cache keys mean the same shared bitmap, so no pixels are compared. This relies on
  // Image::named giving out one bitmap per name. Tag 2 goes with this picture and tag 1 with the
  // other.
  EXPECT_EQ(screen->imageView()->image().bitmap().cacheKey(),
            gfx::Image::named(QStringLiteral("qv_share_text")).bitmap().cacheKey());
  ASSERT_TRUE(app.driver.tap(*toggle));
  EXPECT_EQ(toggle->tag(), 1);
  EXPECT_EQ(screen->imageView()->image().bitmap().cacheKey(),
            gfx::Image::named(QStringLiteral("qv_share_text_ed")).bitmap().cacheKey());
  app.driver.saveSnapshot(QStringLiteral("rewards_share_page"));
}

}  // namespace
