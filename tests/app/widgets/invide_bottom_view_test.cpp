/*
 * Tests a footer with two equal buttons, one for calling and one for online chat, each running a
 * block its host may set. Most tests place the footer at the bottom of a simulated window, tap a
 * button and count what ran. Registering the interface files has to come before create, which
 * builds the view from them. The lifetime tests check that neither the host nor the footer is kept
 * alive by the blocks and buttons.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/core/QVBind.h"
#include "app/core/widgets/CoreWidgetInterfaceFiles.h"
#include "app/core/widgets/QVInvideBottomView.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/views/renderer.h"
#include "screen_profiles.h"

namespace {

using screentest::Screen;

// Answers null when the view cannot be created, so callers assert on the result before using it.
std::shared_ptr<QVInvideBottomView> footerAtBottom(Screen& screen) {
  CoreWidgetInterfaceFiles::registerAll();
  auto footer = QVInvideBottomView::create();
  if (!footer) return nullptr;
  // The footer ends at the window's lower edge: with a height of 53 on a 667 point window it
  // starts at 614.
  footer->setFrame(QRectF(0, screen.window->bounds().height() - QVInvideBottomView::kHeight,
                          screen.width(), QVInvideBottomView::kHeight));
  screen.window->addSubview(footer);
  // Places the two buttons now, so taps and frame checks can follow without waiting.
  screen.window->layoutIfNeeded();
  return footer;
}

TEST(InvideBottomViewTest, CreateAnswersTheRegisteredInterfaceFilesView) {
  CoreWidgetInterfaceFiles::registerAll();
  // Registering twice must be harmless, since each test that needs the view registers again in the
  // same process.
  CoreWidgetInterfaceFiles::registerAll();
  const auto first = QVInvideBottomView::create();
  const auto second = QVInvideBottomView::create();
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->frame().height(), 53);
}

TEST(InvideBottomViewTest, EachButtonRunsItsBlockOnce) {
  Screen screen;
  auto footer = footerAtBottom(screen);
  ASSERT_NE(footer, nullptr);
  int calls = 0;
  int chats = 0;
  footer->setCallBlock([&calls] { ++calls; });
  footer->setOnlineBlock([&chats] { ++chats; });

  ASSERT_TRUE(screen.driver.tap(*screen.driver.find(QStringLiteral("客服热线"))));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(chats, 0);
  ASSERT_TRUE(screen.driver.tap(*screen.driver.find(QStringLiteral("在线客服"))));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(chats, 1);
}

TEST(InvideBottomViewTest, WithoutBlocksTheButtonsDoNothing) {
  Screen screen;
  auto footer = footerAtBottom(screen);
  ASSERT_NE(footer, nullptr);
  EXPECT_FALSE(footer->callBlock());
  EXPECT_FALSE(footer->onlineBlock());
  // The tap itself still succeeds, as the button is there to receive it; it just finds no block to
  // run.
  EXPECT_TRUE(screen.driver.tap(footer->callButton()));
  EXPECT_TRUE(screen.driver.tap(footer->onlineButton()));

  // A block may replace itself while it runs.
  int runs = 0;
  // Clearing the stored block from inside it would destroy the function being run unless the
  // footer holds on to it for the call. The second makeCall finds no block, so runs stays at 1.
  footer->setCallBlock([&] {
    ++runs;
    footer->setCallBlock(nullptr);
  });
  footer->makeCall();
  footer->makeCall();
  EXPECT_EQ(runs, 1);
}

// A host as the deposit detail is: its blocks reach it through the screen kit.
class HostScreen : public ui::ViewController {
 public:
  void gotoTel() { ++calls; }
  void gotoMeChatVC() { ++chats; }
  int calls = 0;
  int chats = 0;
};

TEST(InvideBottomViewTest, HostBlocksNeverKeepTheHostAlive) {
  Screen screen;
  auto footer = footerAtBottom(screen);
  ASSERT_NE(footer, nullptr);
  auto host = ui::ViewController::create<HostScreen>();
  // The block is made from a raw pointer, yet it must neither own the host nor call it once it is
  // gone; the taps after the reset check both.
  footer->setCallBlock(QVBind::block(host.get(), &HostScreen::gotoTel));
  footer->setOnlineBlock(QVBind::block(host.get(), &HostScreen::gotoMeChatVC));
  ASSERT_TRUE(screen.driver.tap(footer->callButton()));
  ASSERT_TRUE(screen.driver.tap(footer->onlineButton()));
  EXPECT_EQ(host->calls, 1);
  EXPECT_EQ(host->chats, 1);

  const std::weak_ptr<HostScreen> gone = host;
  host.reset();
  EXPECT_TRUE(gone.expired());
  // The blocks are still set here, but their host has gone, so the taps land and nothing is
  // called.
  EXPECT_TRUE(screen.driver.tap(footer->callButton()));
  EXPECT_TRUE(screen.driver.tap(footer->onlineButton()));
}

TEST(InvideBottomViewTest, TheButtonsDoNotKeepTheFooterAlive) {
  CoreWidgetInterfaceFiles::registerAll();
  std::weak_ptr<QVInvideBottomView> weak;
  {
    auto footer = QVInvideBottomView::create();
    ASSERT_NE(footer, nullptr);
    // If a button's action held the footer strongly, the two would own each other and weak would
    // not expire when the scope ends.
    weak = footer;
  }
  EXPECT_TRUE(weak.expired());
}

TEST(InvideBottomViewTest, TwoHalvesAcrossEveryProfile) {
  for (const QSizeF profile : screentest::kProfiles) {
    Screen screen(profile);
    auto footer = footerAtBottom(screen);
    ASSERT_NE(footer, nullptr);
    // On a 375 point wide screen each half is 187.5, with no gap and no rounding to whole points.
    const double half = profile.width() / 2;
    EXPECT_EQ(footer->callButton().frame(), QRectF(0, 0, half, 53));
    EXPECT_EQ(footer->onlineButton().frame(), QRectF(half, 0, half, 53));
    EXPECT_FALSE(footer->callButton().currentImage().isNull());
    EXPECT_FALSE(footer->onlineButton().currentImage().isNull());
    screentest::saveSample(ui::Renderer::render(*footer, 2),
                           QStringLiteral("footer-") + screentest::profileName(profile));
  }
}

}  // namespace
