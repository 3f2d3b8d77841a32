/*
 * Signs in through the sheet as a person would, by typing an account and confirming or cancelling.
 * SocialSignIn is asked to authenticate, the installed sheet appears, and its buttons decide the
 * code and whether an account is kept. The fixture resets that shared service around each test, so
 * a record found afterwards comes from the test itself.
 */
#include "platform/services/screens/social_sign_in_sheet.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/text/text_field.h"
#include "platform/ui/views/view_controller.h"
#include "tests/platform/ui_controllers/controllers_test_support.h"

namespace {

using svc::SocialAccount;
using svc::SocialSignIn;
using svc::SocialSignInSheet;

class SocialSignInSheetTest : public ::testing::Test {
 protected:
  SocialSignInSheetTest() {
    SocialSignIn::shared().resetForTesting();
    SocialSignInSheet::install();
    screen.show(ui::ViewController::create());
  }
  ~SocialSignInSheetTest() override { SocialSignIn::shared().resetForTesting(); }

  // Starts a sign-in with `platform`; the code it ends with lands in `code`.
  std::shared_ptr<SocialSignInSheet> ask(const QString& platform) {
    // The code arrives later through the callback, after the sheet has been answered. The result
    // is null if no sheet came up, which is why callers assert it first.
    SocialSignIn::shared().authenticate(platform, [this](int answered) { code = answered; });
    screen.driver.runUntilIdle();
    return screen.driver.findByClass<SocialSignInSheet>();
  }

  // A failed ASSERT here leaves only this helper; the test that called it carries on and the
  // failure is still reported.
  void fill(ui::TextField& field, const QString& text) {
    ASSERT_TRUE(screen.driver.tap(field));
    ASSERT_TRUE(screen.driver.type(text));
  }

  controllerstest::Screen screen;
  std::optional<int> code;
};

TEST_F(SocialSignInSheetTest, ConfirmingTheTypedAccountSignsInWithIt) {
  const auto sheet = ask(SocialSignIn::kWeChat);
  ASSERT_TRUE(sheet);
  EXPECT_TRUE(screen.driver.find(QStringLiteral("使用微信账号登录")));
  ASSERT_TRUE(sheet->unionIdField());
  // An empty form cannot be confirmed.
  EXPECT_FALSE(sheet->confirmButton()->isEnabled());

  fill(*sheet->userIdField(), QStringLiteral("wx-42"));
  EXPECT_FALSE(sheet->confirmButton()->isEnabled()) << "WeChat needs its union id too";
  fill(*sheet->unionIdField(), QStringLiteral("u-42"));
  fill(*sheet->userNameField(), QStringLiteral("Lin"));
  fill(*sheet->avatarField(), QStringLiteral("https://example.invalid/lin.png"));
  // The user id alone left the button disabled; with the union id, name and avatar added it is
  // enabled.
  ASSERT_TRUE(sheet->confirmButton()->isEnabled());
  screen.driver.saveSnapshot(QStringLiteral("social-sign-in-sheet-wechat"));
  screen.driver.tap(*sheet->confirmButton());
  screen.driver.runUntilIdle();

  EXPECT_EQ(code, 200);
  EXPECT_FALSE(screen.driver.findByClass<SocialSignInSheet>());
  const auto record = SocialSignIn::shared().accountRecord(SocialSignIn::kWeChat);
  ASSERT_TRUE(record);
  // What was typed into the four fields must come back unchanged, each in its own member, so a
  // mix-up between fields would show here.
  EXPECT_EQ(record->usid, QStringLiteral("wx-42"));
  EXPECT_EQ(record->unionId, QStringLiteral("u-42"));
  EXPECT_EQ(record->userName, QStringLiteral("Lin"));
  EXPECT_EQ(record->iconURL, QStringLiteral("https://example.invalid/lin.png"));
}

TEST_F(SocialSignInSheetTest, CancellingAnswersNoAccountAndOnlyWeChatAsksForAUnionId) {
  const auto sheet = ask(SocialSignIn::kQQ);
  ASSERT_TRUE(sheet);
  EXPECT_TRUE(screen.driver.find(QStringLiteral("使用QQ账号登录")));
  EXPECT_FALSE(sheet->unionIdField());
  // An id is typed before cancelling, so the missing record below shows that typed input is
  // dropped and not merely that there was none.
  fill(*sheet->userIdField(), QStringLiteral("10086"));
  screen.driver.tap(*sheet->cancelButton());
  screen.driver.runUntilIdle();
  EXPECT_EQ(code, SocialSignIn::kCancelled);
  EXPECT_FALSE(SocialSignIn::shared().accountRecord(SocialSignIn::kQQ));
  EXPECT_FALSE(screen.driver.findByClass<SocialSignInSheet>());
}

}  // namespace
