/*
 * Drives the round avatar button through login, logout and profile edit notes, and looks at the
 * picture it ends up with. Two one-colour pictures come from a broker server of the fixture, so
 * the colour of the middle pixel tells which address was loaded. The default avatar is recognised
 * by its image name instead. A picture loads through the event loop, so avatarColor has to wait
 * for it before reading a pixel.
 */
#include <gtest/gtest.h>

#include <QUrl>
#include <string>

#include "app/api/QVUser.h"
#include "app/api/QVUserModel.h"
#include "app/base/QVHeadView.h"
#include "app/core/QVAppNotifications.h"
#include "app/session/QVLogin.h"
#include "platform/graphics/image_context.h"
#include "platform/net/image_loader.h"
#include "platform/runtime/event_loop.h"
#include "platform/runtime/user_defaults.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/layers/layer.h"
#include "shell_test_support.h"
#include "tools/broker/server.h"

namespace {

// A picture of one colour, as PNG bytes.
std::string pngOf(const QColor& color) {
  gfx::ImageContext context(QSizeF(8, 8), true, 1);
  context.painter().fillRect(QRectF(0, 0, 8, 8), color);
  return context.end().pngData().toStdString();
}

// Builds the value that serves both as the argument of a login and as the payload of a
// UserInforEdit note; nullopt makes a user without an avatar.
std::shared_ptr<QVUserModel> signInResult(std::optional<QString> avatar) {
  auto user = std::make_shared<QVUser>();
  user->id = 10001;
  user->authentication_token = QStringLiteral("tok-1");
  user->avatar_url = std::move(avatar);
  auto result = std::make_shared<QVUserModel>();
  result->user = user;
  return result;
}

class HeadButtonTest : public ::testing::Test {
 protected:
  HeadButtonTest() {
    server.script("GET", "/red.png", broker::Answer::raw(200, pngOf(Qt::red), "image/png"));
    server.script("GET", "/blue.png", broker::Answer::raw(200, pngOf(Qt::blue), "image/png"));
  }

  QString address(const char* path) const {
    return QString::fromStdString(server.baseUrl()) + QString::fromLatin1(path);
  }
  // The colour in the middle of what the avatar shows, once its load settled.
  static QColor avatarColor(const QVHeadView& head) {
    const auto image = head.headView();
    // Reading the image at once could still see the previous picture, so the loop runs until no
    // load is pending.
    rt::runUntil([&] { return !image->hasPendingLoad(); });
    // An invalid colour equals neither red nor blue, so a missing picture fails the comparison
    // instead of reaching the pixel access below.
    if (image->image().isNull()) return {};
    const QImage& bitmap = image->image().bitmap();
    return bitmap.pixelColor(bitmap.width() / 2, bitmap.height() / 2);
  }

  // Members are built in this order and destroyed in reverse, so the shell is up before the server
  // and outlives it.
  shelltest::Shell shell;
  broker::Server server;
};

TEST_F(HeadButtonTest, KeepsItsFrameAndIsARoundButtonWithAWhiteBorder) {
  const auto head = ui::View::create<QVHeadButton>();
  EXPECT_EQ(head->frame(), QRectF(10, 5, 34, 34));
  // Both origin and size differ from the button's own frame, and neither may take effect.
  head->setFrame(QRectF(6, 0, 44, 44));
  EXPECT_EQ(head->frame(), QRectF(10, 5, 34, 34));
  // 17 is half of the 34 point side, which together with the clipping makes the square a circle.
  EXPECT_EQ(head->layer().cornerRadius(), 17);
  EXPECT_TRUE(head->layer().masksToBounds());
  EXPECT_EQ(head->layer().borderWidth(), 1);
  EXPECT_EQ(head->layer().borderColor(), QColor(Qt::white));
  head->layoutIfNeeded();
  EXPECT_EQ(head->headView()->frame(), head->bounds());
  EXPECT_EQ(head->button()->frame(), head->bounds());
}

TEST_F(HeadButtonTest, ShowsTheDefaultAvatarWhileSignedOut) {
  // An avatar address left in the defaults must not be used while nobody is signed in.
  rt::UserDefaults::standard().setString(QStringLiteral("QV_UserHead_URL"), address("/red.png"));
  const auto head = ui::View::create<QVHeadButton>();
  EXPECT_EQ(head->headView()->image().name(), QStringLiteral("qv_head_round"));
}

TEST_F(HeadButtonTest, ShowsTheStoredAvatarWhileSignedIn) {
  ASSERT_TRUE(QVLogin::loginInWithLoginUser(signInResult(address("/red.png"))));
  const auto head = ui::View::create<QVHeadButton>();
  EXPECT_EQ(avatarColor(*head), QColor(Qt::red));
}

TEST_F(HeadButtonTest, FollowsSignInSignOutAndProfileEdits) {
  // Made while signed out and kept to the end: every change below has to reach this same instance.
  const auto head = ui::View::create<QVHeadButton>();

  QVLogin::loginInWithLoginUser(signInResult(address("/red.png")));
  EXPECT_EQ(avatarColor(*head), QColor(Qt::red));

  QVNotify::post(QVNotes::UserInforEdit, nullptr, signInResult(address("/blue.png")));
  EXPECT_EQ(avatarColor(*head), QColor(Qt::blue));

  QVNotify::post(QVNotes::UserInforEdit, nullptr, signInResult(std::nullopt));
  EXPECT_EQ(head->headView()->image().name(), QStringLiteral("qv_head_round"))
      << "a user without an avatar shows the default one";

  QVLogin::loginInWithLoginUser(signInResult(address("/blue.png")));
  EXPECT_EQ(avatarColor(*head), QColor(Qt::blue));
  QVLogin::loginOut();
  EXPECT_EQ(head->headView()->image().name(), QStringLiteral("qv_head_round"));
}

}  // namespace
