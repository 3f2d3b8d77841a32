/*
 * Tests the page that shows an invitation link as a QR code and saves it to the photo album on a
 * long press. The fixture presents the page in a navigation stack over a plain presenter, then
 * tests press at the code's centre and compare the album and the last notice shown before and
 * after. A link is needed for there to be a picture, and without one the same press ends in an
 * error notice. The last test draws two related views for a snapshot.
 */
#include <gtest/gtest.h>

#include "app/base/MainNavigationController.h"
#include "app/base/QVViewController.h"
#include "app/rewards/QV2DCodeView.h"
#include "app/rewards/QV2DCodeViewController.h"
#include "app/rewards/QVMatchRankingHeader.h"
#include "platform/graphics/image_context.h"
#include "platform/ui/controllers/bar_item.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/system/photo_album.h"
#include "platform/ui/views/window.h"
#include "tests/app/rewards/rewards_test_support.h"

namespace {

class QRCodeTest : public ::testing::Test {
 protected:
  // The link is set before the page is presented, so its view is built with the code in place. The
  // presenter is kept so that the closing test has something to return to.
  std::shared_ptr<QV2DCodeViewController> open(const QString& link) {
    presenter = app.show(ui::ViewController::create<QVViewController>());
    page = ui::ViewController::create<QV2DCodeViewController>();
    page->setCodeContext(link);
    presenter->presentViewController(ui::ViewController::create<MainNavigationController>(page),
                                     false);
    app.settle();
    return page;
  }
  // Screen coordinates of the code's centre, read at the time of the press; the long press takes a
  // point, not a view.
  QPointF codeCenter() { return ui::TestDriver::screenCenter(*page->imageView()); }

  rewardstest::RewardsApp app;
  std::shared_ptr<ui::ViewController> presenter;
  std::shared_ptr<QV2DCodeViewController> page;
};

TEST_F(QRCodeTest, AHeldPressSavesTheCodeOnceAndAShortOneNothing) {
  open(QStringLiteral("https://example.invalid/invite?code=10001"));
  EXPECT_EQ(page->title(), QStringLiteral("邀请二维码"));
  EXPECT_TRUE(app.driver.find(QStringLiteral("邀请好友扫一扫!美金大奖齐分享!")));
  EXPECT_EQ(page->imageView()->frame().size(), QSizeF(120, 120));
  // The bitmap has 121 pixels a side though the view measures 120, so the two sizes are checked
  // apart.
  EXPECT_EQ(page->imageView()->image().bitmap().size(), QSize(121, 121));
  // The frame leaves 8 around the code: 120 + 2 * 8 = 136.
  EXPECT_EQ(page->codeFrame()->frame().size(), QSizeF(136, 136));
  EXPECT_EQ(page->codeFrame()->frame().center().y(), page->view()->bounds().center().y() - 32);
  app.driver.saveSnapshot(QStringLiteral("rewards_qr_page"));

  // Counted before the presses and compared as a difference, because the album is reached through
  // static calls and may hold earlier pictures.
  const int before = static_cast<int>(ui::PhotoAlbum::pictures().size());
  app.driver.longPress(codeCenter(), 0.5);
  app.settle();
  EXPECT_EQ(ui::PhotoAlbum::pictures().size(), before) << "shorter than a second";
  EXPECT_TRUE(app.lastHud(QVHUD::Kind::Success).isEmpty());
  EXPECT_TRUE(app.lastHud(QVHUD::Kind::Error).isEmpty());

  // Held well past one second: the save happens when the press is recognised, and neither the
  // continued hold nor the release adds a second picture.
  app.driver.longPress(codeCenter(), 2.5);
  app.settle();
  ASSERT_EQ(ui::PhotoAlbum::pictures().size(), before + 1) << "once, when the press began";
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Success), QStringLiteral("成功保存到相册"));
  // Reads the stored file back, proving that the bitmap was saved in its own size and not as
  // scaled on screen.
  QImage saved(ui::PhotoAlbum::pictures().back());
  EXPECT_EQ(saved.size(), QSize(121, 121));
}

TEST_F(QRCodeTest, WithoutALinkThereIsNoCodeAndNothingToSave) {
  open(QString());
  EXPECT_TRUE(page->imageView()->image().isNull());
  EXPECT_TRUE(app.driver.find(QStringLiteral("邀请好友扫一扫!美金大奖齐分享!")));
  // The press is long enough to count, so the unchanged album is due to the missing picture, and
  // the user is told by the error notice.
  const auto before = ui::PhotoAlbum::pictures().size();
  app.driver.longPress(codeCenter(), 1.5);
  app.settle();
  EXPECT_EQ(ui::PhotoAlbum::pictures().size(), before);
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Error), QStringLiteral("保存失败,请重新保存!"));
}

TEST_F(QRCodeTest, TheCloseItemDismissesTheStack) {
  open(QStringLiteral("https://example.invalid/invite"));
  const auto item = page->navigationItem()->leftBarButtonItem();
  // The item wraps a custom view, and that view is what takes the tap; a plain bar item would have
  // none.
  ASSERT_TRUE(item && item->customView());
  ASSERT_TRUE(app.driver.tap(*item->customView()));
  // The dismissal is animated, so the presented controller is checked once the transition is over.
  app.letTransitionsEnd();
  EXPECT_FALSE(app.navigation->presentedViewController());
}

// The two views no screen shows, drawn for a person to look at.
TEST_F(QRCodeTest, GalleryOfTheCodeViewAndTheRankingHeader) {
  auto root = app.show(ui::ViewController::create());
  root->view()->setBackgroundColor(QColor(230, 230, 230));
  auto code = ui::View::create<QV2DCodeView>(QRectF(20, 80, 240, 240),
                                             QStringLiteral("https://example.invalid/invite"));
  code->setBackgroundColor(Qt::white);
  root->view()->addSubview(code);
  auto header = ui::View::create<QVMatchRankingHeader>(QRectF(0, 340, 375, 149));
  root->view()->addSubview(header);
  header->setImageURL(QString::fromStdString(app.server.baseUrl()) + "/competitions/1.png");
  app.settle();
  // The header's picture comes from the test server and arrives later, so it is waited for before
  // its frame is checked and the snapshot taken.
  ASSERT_TRUE(app.waitFor([&] { return !header->imageView()->image().isNull(); }));
  // A margin of 20 on each side: 240 - 2 * 20 = 200, and the code is drawn at exactly that many
  // pixels.
  EXPECT_EQ(code->imageView()->frame(), QRectF(20, 20, 200, 200));
  EXPECT_EQ(code->imageView()->image().bitmap().size(), QSize(200, 200));
  // The picture leaves 10 of the header's height free: 149 - 10 = 139.
  EXPECT_EQ(header->imageView()->frame().height(), 139);
  app.driver.saveSnapshot(QStringLiteral("rewards_gallery_code_view_and_ranking_header"));
  // The view takes itself out of its parent; the local pointer keeps it alive for the check.
  code->dismissSelfView();
  EXPECT_FALSE(code->superview());
}

}  // namespace
