/*
 * Exercises the services the UI layer offers on a desktop: the pasteboard, opening addresses, the
 * photo album, QR codes, system sounds and camera access. Several of these keep state for the
 * whole process, so the tests reset or restore what they share before counting on it. Saving a
 * picture reports through a completion that runs on a later turn of the loop, so that test pumps
 * the loop until the expected number of outcomes has come in. The .moc include at the end belongs
 * to the Q_OBJECT class declared in this source file.
 */
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include "platform/runtime/event_loop.h"
#include "platform/runtime/paths.h"
#include "platform/ui/system/camera_access.h"
#include "platform/ui/system/pasteboard.h"
#include "platform/ui/system/photo_album.h"
#include "platform/ui/system/qr_code.h"
#include "platform/ui/system/system_sound.h"
#include "platform/ui/testing/application_test_api.h"
#include "platform/ui/views/application.h"
#include "platform/ui/views/renderer.h"
#include "tests/support/test_env.h"

namespace {

using ui::AuthorizationStatus;
using ui::CameraAccess;

// Takes the addresses of one scheme in place of the desktop's handler while it lives.
class UrlHandler : public QObject {
  Q_OBJECT

 public:
  explicit UrlHandler(const QString& scheme) : scheme_(scheme) {
    // Qt finds the method by this name at run time, so the string must match the name of the
    // invokable method below; a rename would still compile.
    QDesktopServices::setUrlHandler(scheme_, this, "open");
  }
  // Gives the scheme back, so a later test does not have its addresses taken by this handler.
  ~UrlHandler() override { QDesktopServices::unsetUrlHandler(scheme_); }

  // Has to stay invokable and take a single QUrl, because that is the signature Qt calls a URL
  // handler with.
  Q_INVOKABLE void open(const QUrl& url) { opened.push_back(url); }

  std::vector<QUrl> opened;

 private:
  QString scheme_;
};

TEST(PasteboardTest, TextAndImagesReplaceWhatItHeld) {
  ui::Pasteboard& pasteboard = ui::Pasteboard::general();
  pasteboard.setString(QStringLiteral("6222000000000000000"));
  EXPECT_EQ(pasteboard.string(), "6222000000000000000");
  pasteboard.setString(QStringLiteral("备注 A1B2"));
  EXPECT_EQ(pasteboard.string(), "备注 A1B2");

  // The sides differ, so an image that came back with width and height swapped would fail the size
  // check.
  QImage bitmap(6, 4, QImage::Format_ARGB32);
  bitmap.fill(Qt::red);
  pasteboard.setImage(gfx::Image(bitmap));
  EXPECT_EQ(pasteboard.image().size(), QSizeF(6, 4));
  EXPECT_FALSE(pasteboard.string().has_value()) << "the image replaced the text";
}

TEST(OpenUrlTest, AddressesGoToTheDesktopsHandlerForTheirScheme) {
  auto& app = ui::Application::shared();
  // The application is shared, so addresses recorded earlier must be dropped for the counts of 2
  // below to hold.
  ui::ApplicationTestApi::reset();
  UrlHandler phone(QStringLiteral("tel"));
  UrlHandler web(QStringLiteral("https"));

  EXPECT_TRUE(app.openURL(QUrl(QStringLiteral("tel:4008888888"))));
  EXPECT_TRUE(app.openURL(QUrl(QStringLiteral("https://apps.example.com/app/id1"))));
  ASSERT_EQ(phone.opened.size(), 1u);
  // A tel address has no host part, so the whole number is its path.
  EXPECT_EQ(phone.opened[0].path(), "4008888888");
  ASSERT_EQ(web.opened.size(), 1u);
  EXPECT_EQ(app.openedURLs().size(), 2u);

  // A scheme the desktop has no handler for is not opened, and says so.
  EXPECT_FALSE(app.openURL(QUrl(QStringLiteral("weixin://dl/chat"))));
  // This text parses as a relative address with an empty scheme, so there is no handler to look
  // up.
  EXPECT_FALSE(app.openURL(QUrl(QStringLiteral("no scheme"))));
  // Refused addresses are not recorded: the count is still the 2 from the handled ones.
  EXPECT_EQ(app.openedURLs().size(), 2u);
  ui::ApplicationTestApi::reset();
}

// One flat colour, so reading a single pixel is enough to tell which picture a file holds.
QImage picture(const QColor& color) {
  QImage image(30, 20, QImage::Format_ARGB32);
  image.fill(color);
  return image;
}

TEST(PhotoAlbumTest, SavesNumberedPicturesUnderTheUsersPicturesAndReportsLater) {
  const QString album = rt::paths::photoAlbum();
  // Must stay a fatal assertion: it ends the test before the recursive delete below can run on a
  // folder outside the pictures folder.
  ASSERT_TRUE(album.startsWith(rt::paths::pictures()));
  // Numbering is checked from IMG_0001, so pictures from an earlier run have to go first.
  QDir(album).removeRecursively();

  std::vector<std::optional<QString>> outcomes;
  ui::PhotoAlbum::saveImage(gfx::Image(picture(Qt::red)), [&](const std::optional<QString>& error) {
    outcomes.push_back(error);
  });
  EXPECT_TRUE(outcomes.empty()) << "the completion runs on a later pass of the loop";
  ui::PhotoAlbum::saveImage(
      gfx::Image(picture(Qt::blue)),
      [&](const std::optional<QString>& error) { outcomes.push_back(error); });
  ASSERT_TRUE(rt::runUntil([&] { return outcomes.size() == 2; }));
  EXPECT_FALSE(outcomes[0]);
  EXPECT_FALSE(outcomes[1]);
  const QStringList saved = ui::PhotoAlbum::pictures();
  ASSERT_EQ(saved.size(), 2);
  EXPECT_TRUE(saved[0].endsWith("IMG_0001.PNG"));
  // The second entry is the picture saved second, so the list follows the numbering.
  EXPECT_EQ(QImage(saved[1]).pixelColor(0, 0), QColor(Qt::blue));

  // Failures are reported, never passed off as saved.
  ui::PhotoAlbum::saveImage(
      gfx::Image(), [&](const std::optional<QString>& error) { outcomes.push_back(error); });
  // Makes the album folder impossible to create: the scratch folder stands in for the pictures
  // folder, and a plain file in it already has the album's name.
  testenv::ScratchDir blocked;
  QFile(blocked.file(QFileInfo(album).fileName()))
      .open(QIODevice::WriteOnly);  // a file, not a folder
  const QByteArray before = qgetenv("QV_PICTURES_DIR");
  qputenv("QV_PICTURES_DIR", blocked.path().toUtf8());
  ui::PhotoAlbum::saveImage(
      gfx::Image(picture(Qt::green)),
      [&](const std::optional<QString>& error) { outcomes.push_back(error); });
  // Put back before the loop runs, so the failure expected below depends on saveImage using the
  // folder during the call and deferring only the report. The last check also needs the real album
  // again.
  qputenv("QV_PICTURES_DIR", before);
  ASSERT_TRUE(rt::runUntil([&] { return outcomes.size() == 4; }));
  EXPECT_TRUE(outcomes[2].has_value());
  EXPECT_TRUE(outcomes[3].has_value());
  EXPECT_EQ(ui::PhotoAlbum::pictures().size(), 2);
}

// Whether the 7 × 7 finder pattern (a dark ring, a light ring, a dark 3 × 3 core) lies at
// (x, y).
bool finderAt(const QImage& code, int x, int y) {
  for (int dy = 0; dy < 7; ++dy) {
    for (int dx = 0; dx < 7; ++dx) {
      // Distance to the nearest edge of the square: 0 is the outer ring, 1 the light ring, 2 and 3
      // the core. For example (1, 3) gives min(1, 3, 5, 3) = 1, which is light, and the centre (3,
      // 3) gives 3, which is dark.
      const int ring = std::min({dx, dy, 6 - dx, 6 - dy});
      const bool dark = ring != 1;
      if ((code.pixelColor(x + dx, y + dy) == Qt::black) != dark) return false;
    }
  }
  return true;
}

TEST(QRCodeTest, OnePixelPerModuleWithTheFinderPatternsInThreeCorners) {
  const struct {
    QString text;
    // Modules along one side, which is 17 + 4 × version: 21 for version 1, 25 for version 2 and 33
    // for version 4. The image has no quiet border, so this is also its size in pixels.
    int side;
  } cases[] = {
      {QStringLiteral("hello"), 21},
      // An invitation link of 55 bytes needs version 4 at the default level.
      {QStringLiteral("http://127.0.0.1:8787/users/sign_up?invite_code=A1B2C3D4"), 33},
      {QStringLiteral("邀请好友扫一扫!美金大奖齐分享!"), 33},  // 46 bytes of UTF-8
      {QStringLiteral("abcdefghijklmnopqrstuvwxy"), 25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    const QImage code = ui::qrCodeImage(c.text);
    ASSERT_EQ(code.size(), QSize(c.side, c.side));
    EXPECT_TRUE(finderAt(code, 0, 0));
    EXPECT_TRUE(finderAt(code, c.side - 7, 0));
    EXPECT_TRUE(finderAt(code, 0, c.side - 7));
    // The corner without a finder pattern fixes the orientation: a code turned by a quarter or
    // half would fail here.
    EXPECT_FALSE(finderAt(code, c.side - 7, c.side - 7));
  }
  EXPECT_TRUE(ui::qrCodeImage(QString()).isNull());
  EXPECT_GT(ui::qrCodeImage("abcdefghijklmnopqrstuvwxy", ui::QRErrorCorrection::High).width(), 25)
      << "more correction needs a larger code";

  // The invitation page scales the code to 121 pixels without smoothing: every module stays
  // sharp, black or white.
  const QImage code = ui::qrCodeImage(cases[1].text);
  // 121 / 33 is about 3.67, not a whole number, so some modules become 3 pixels wide and others 4.
  // Blending would show at exactly those uneven edges.
  const double scale = 121.0 / code.width();
  QImage sharp(static_cast<int>(code.width() * scale), static_cast<int>(code.height() * scale),
               QImage::Format_RGB32);
  {
    // The enclosing block ends the painter before the pixels are read.
    QPainter painter(&sharp);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.scale(scale, scale);
    painter.drawImage(0, 0, code);
  }
  EXPECT_EQ(sharp.size(), QSize(121, 121));
  for (int y = 0; y < sharp.height(); ++y) {
    for (int x = 0; x < sharp.width(); ++x) {
      const QColor pixel = sharp.pixelColor(x, y);
      ASSERT_TRUE(pixel == Qt::black || pixel == Qt::white) << x << "," << y;
    }
  }
  // 363 is 3 × 121, so each pixel becomes a 3 × 3 block in the picture written out for viewing.
  EXPECT_TRUE(ui::Renderer::savePng(sharp.scaled(363, 363),
                                    testenv::outputDir("ui-system") + "/qr_invitation.png"));
}

TEST(SystemSoundTest, SoundsAreRecordedAndSilent) {
  ui::SystemSound::clearPlayedForTesting();
  ui::SystemSound::play(ui::SystemSound::kVibrate);
  ui::SystemSound::play(1007);
  // Sounds are listed in the order played, and kVibrate appears as the number 4095.
  EXPECT_EQ(ui::SystemSound::played(), (std::vector<int>{4095, 1007}));
}

TEST(CameraAccessTest, TheSettingsAnswerUntilSetAndTheStatesReadBack) {
  CameraAccess::resetToSettings();
  EXPECT_TRUE(CameraAccess::isCameraAvailable());
  EXPECT_EQ(CameraAccess::authorizationStatus(), AuthorizationStatus::NotDetermined);
  CameraAccess::setCameraAvailable(false);
  CameraAccess::setAuthorizationStatus(AuthorizationStatus::Denied);
  EXPECT_FALSE(CameraAccess::isCameraAvailable());
  EXPECT_EQ(CameraAccess::authorizationStatus(), AuthorizationStatus::Denied);
  // Drops the values set above, so they do not leak into later tests.
  CameraAccess::resetToSettings();
  EXPECT_TRUE(CameraAccess::isCameraAvailable());

  // Names must match exactly: "authorized" is a status, while "Authorized" with a capital gives
  // nullopt and not a default.
  const std::pair<const char*, std::optional<AuthorizationStatus>> names[] = {
      {"notDetermined", AuthorizationStatus::NotDetermined},
      {"restricted", AuthorizationStatus::Restricted},
      {"denied", AuthorizationStatus::Denied},
      {"authorized", AuthorizationStatus::Authorized},
      {"Authorized", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, status] : names)
    EXPECT_EQ(CameraAccess::parseStatus(text), status) << text;
}

}  // namespace

#include "system_services_test.moc"
