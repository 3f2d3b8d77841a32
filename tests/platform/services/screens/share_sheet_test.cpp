/*
 * Checks the share sheet as the screen that Share puts up, from the request to the code that comes
 * back. One test posts directly, where the text is fixed and the person can only send or cancel;
 * the other opens a platform's editor, where a delegate fills in the content and the person may
 * change it. Both start from a reset Share with the sheet installed, and find the sheet by its
 * class once the driver is idle.
 */
#include "platform/services/screens/share_sheet.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/text/text_view.h"
#include "platform/ui/views/view_controller.h"
#include "tests/platform/ui_controllers/controllers_test_support.h"

namespace {

using svc::Share;
using svc::ShareSheet;

// Share is one object for the whole process, so it is reset before and after each test to keep
// settings, delegates and recorded shares from leaking into the next.
class ShareSheetTest : public ::testing::Test {
 protected:
  ShareSheetTest() {
    Share::shared().resetForTesting();
    ShareSheet::install();
    screen.show(ui::ViewController::create());
  }
  ~ShareSheetTest() override { Share::shared().resetForTesting(); }

  controllerstest::Screen screen;
};

TEST_F(ShareSheetTest, ADirectPostIsSentOnlyWhenThePersonSendsIt) {
  Share::shared().setPlatformSettings(
      svc::shareplatform::kWeChatSession,
      {QStringLiteral("https://example.invalid/invite"), QStringLiteral("阔维实盘")});
  std::optional<int> code;
  QImage icon(60, 60, QImage::Format_RGB32);
  icon.fill(Qt::red);
  Share::shared().postToPlatforms(
      {svc::shareplatform::kWeChatSession},
      {QStringLiteral("一起来交易吧"), icon, QStringLiteral("https://example.invalid/invite")},
      [&code](int answered) { code = answered; });
  screen.driver.runUntilIdle();
  auto sheet = screen.driver.findByClass<ShareSheet>();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->titleLabel()->text(), QStringLiteral("分享到微信好友"));
  EXPECT_FALSE(sheet->textView()->isEditable()) << "a direct post is sent as it is";
  // The name comes from the platform settings made at the start of the test, not from the posted
  // content.
  EXPECT_TRUE(sheet->linkLabel()->text().contains(QStringLiteral("阔维实盘")));
  screen.driver.saveSnapshot(QStringLiteral("share-sheet-post"));

  ASSERT_TRUE(screen.driver.tap(*sheet->cancelButton()));
  screen.driver.runUntilIdle();
  EXPECT_EQ(code, Share::kCancelled);
  EXPECT_FALSE(screen.driver.findByClass<ShareSheet>());

  // A post with no content at all still brings up a sheet. `code` holds kCancelled from the first
  // post, so the success checked below can only come from this one.
  Share::shared().postToPlatforms({svc::shareplatform::kQQ}, {},
                                  [&code](int answered) { code = answered; });
  screen.driver.runUntilIdle();
  // The first sheet has gone, so the new one has to be looked up again.
  sheet = screen.driver.findByClass<ShareSheet>();
  ASSERT_TRUE(sheet);
  ASSERT_TRUE(screen.driver.tap(*sheet->sendButton()));
  screen.driver.runUntilIdle();
  EXPECT_EQ(code, Share::kSuccess);
}

// Stands in for the program's side of the editor: it rewrites the content for the chosen platform
// and keeps the final code, which stays empty until sharing has finished.
class FillingDelegate : public svc::ShareUIDelegate {
 public:
  void shareDidSelectPlatform(const QString&, svc::ShareData& data) override {
    data.text = QStringLiteral("邀请你来 https://example.invalid/i ");
    data.urlResource = QStringLiteral("https://example.invalid/i");
  }
  void shareDidFinish(int code) override { finished = code; }
  std::optional<int> finished;
};

TEST_F(ShareSheetTest, APlatformsOwnScreenSendsTheTextAsEdited) {
  auto delegate = std::make_shared<FillingDelegate>();
  Share::shared().setUIController({QStringLiteral("邀请你来"), QImage(), QString()}, delegate);
  Share::shared().openPlatformEditor(svc::shareplatform::kSina);
  screen.driver.runUntilIdle();
  const auto sheet = screen.driver.findByClass<ShareSheet>();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->titleLabel()->text(), QStringLiteral("分享到新浪微博"));
  // The sheet shows the delegate's text with its link, not the shorter text given to
  // setUIController, so the delegate is asked before the sheet is filled.
  EXPECT_EQ(sheet->textView()->text(), QStringLiteral("邀请你来 https://example.invalid/i "));
  EXPECT_EQ(sheet->linkLabel()->text(), QStringLiteral("https://example.invalid/i"));
  ASSERT_TRUE(sheet->textView()->isEditable());
  screen.driver.saveSnapshot(QStringLiteral("share-sheet-weibo"));

  // The tap gives the text view the focus that the typing needs.
  ASSERT_TRUE(screen.driver.tap(*sheet->textView()));
  ASSERT_TRUE(screen.driver.type(QStringLiteral("!")));
  ASSERT_TRUE(screen.driver.tap(*sheet->sendButton()));
  screen.driver.runUntilIdle();
  EXPECT_EQ(delegate->finished, Share::kSuccess);
  ASSERT_EQ(Share::shared().shares().size(), 1u);
  // Looks for the typed mark anywhere in the text, so the check does not depend on where the tap
  // put the caret.
  EXPECT_TRUE(Share::shared().shares()[0].outcome->text.contains(u'!')) << "as edited";
}

}  // namespace
