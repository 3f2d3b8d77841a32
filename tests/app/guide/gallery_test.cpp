// Pictures of the tour's parts for a person to look at, under
// <test output>/snapshots/tour/gallery: the welcome card, both pop-up looks, the leave control
// closed, open and in the middle of its hint, and an instruction overlay.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "app/guide/QVGuideAlertView.h"
#include "app/guide/QVInstruct.h"
#include "app/guide/QVRightSelectView.h"
#include "app/guide/QVStepView.h"
#include "app/guide/TradeGuideView.h"
#include "guide_test_support.h"
#include "platform/graphics/image.h"

namespace {

// Only the existence of each picture is checked. How it looks is left to the person, so a changed
// layout does not fail here.
class TourGalleryTest : public ::testing::Test {
 protected:
  void save(const QString& name) {
    const QString path = world.app.driver.saveSnapshot(QStringLiteral("tour/gallery/") + name);
    EXPECT_TRUE(QFileInfo::exists(path)) << name.toStdString();
  }
  // A dark backdrop like the tour's, for the parts that lie on one.
  std::shared_ptr<ui::View> backdrop() {
    auto dark = ui::View::create<ui::View>(world.app.window->bounds());
    dark->setBackgroundColor(QColor(0, 0, 0, 168));
    world.app.window->addSubview(dark);
    return dark;
  }

  guidetest::TourOverScreen world;
};

TEST_F(TourGalleryTest, ThePartsOfTheTour) {
  {
    auto welcome = ui::View::create<TradeGuideView>(world.app.window->bounds(), 1);
    world.app.window->addSubview(welcome);
    world.app.letTransitionsEnd();
    save(QStringLiteral("welcome-card"));
    // Torn down and taken off the window, so that the next pictures do not show the card behind
    // their own parts.
    welcome->teardown();
    welcome->removeFromSuperview();
  }
  {
    const auto dark = backdrop();
    // The flag chooses the look: false gives the pop-up that leads on to the next step, true the
    // closing one below.
    auto next = ui::View::create<QVStepView>(
        QStringLiteral("现价 ÷ 杠杆(200倍) × 数量(10) = 您的交易成本!"), false);
    next->setFrame(QRectF(20, 120, 335, 79));
    dark->addSubview(next);
    auto finish = ui::View::create<QVStepView>(
        QStringLiteral("完成更多赠金任务会有更多奖励;新注册用户当天充值,最高可获得100%赠金!"),
        true);
    finish->setFrame(QRectF(0, 300, 335, 100));
    dark->addSubview(finish);
    world.app.letTransitionsEnd();
    save(QStringLiteral("popups"));

    auto leave = ui::View::create<QVRightSelectView>(QRectF(275, 500, 100, 78));
    // Its frame ends at 275 + 100 = 375, the screen's right edge. Without clipping, the parts of
    // the panel outside the frame would be drawn while it is closed.
    leave->setClipsToBounds(true);
    dark->addSubview(leave);
    world.app.letTransitionsEnd();
    save(QStringLiteral("leave-closed"));
    leave->showView1();
    // The hint has slid in by 1.5 s and then pauses, so 1.6 s catches it standing still. The 4 s
    // that follow let it slide back before the panel is opened.
    world.app.driver.advance(1.6);
    save(QStringLiteral("leave-hint"));
    world.app.driver.advance(4);
    leave->show(*leave->selectBtn());
    world.app.letTransitionsEnd();
    save(QStringLiteral("leave-open"));
    dark->removeFromSuperview();
  }
  {
    auto instruct = ui::View::create<QVInstruct>(
        QRectF(20, 200, 335, 60), gfx::Image::named(QStringLiteral("guide_ico_click")),
        QRectF(178, 270, 19, 20), gfx::Image::named(QStringLiteral("guide_text_prompt")),
        QRectF(141, 300, 93, 20), QStringLiteral("gallery"));
    // The rectangles above are places within the overlay; its own frame must span the window for
    // the darkness to surround the blank.
    instruct->setFrame(world.app.window->bounds());
    world.app.window->addSubview(instruct);
    world.app.letTransitionsEnd();
    save(QStringLiteral("instruction"));
  }
}

}  // namespace
