/*
 * Drives the avatar picker end to end on a simulated screen: a view controller asks for a picture,
 * a sheet offers camera or album where there is a camera, and the picker that opens hands back an
 * edited square. The screen keeps the picker while the picker only refers back weakly, so the
 * tests can let the screen go first. Camera availability, camera permission and status bar style
 * are process-wide state, which each test sets before it asks for a picture where the outcome
 * depends on it. Screen changes take effect over time, so checks on what is presented come after
 * the screen settles.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <vector>

#include "app/core/widgets/QVImagePicker.h"
#include "platform/ui/system/camera_access.h"
#include "platform/ui/system/image_crop_view.h"
#include "platform/ui/system/image_picker_controller.h"
#include "platform/ui/views/application.h"
#include "screen_profiles.h"
#include "tests/support/test_pictures.h"

namespace {

using screentest::Screen;
using ui::AuthorizationStatus;
using ui::ImagePickerController;
using ui::ImagePickerSourceType;
using ui::StatusBarStyle;
using ui::ViewController;

// The profile editor as far as the picker sees it: it keeps the picker and receives the image.
class AvatarScreen : public ViewController, public QVImagePickerDelegate {
 public:
  // shared_from_this() needs the screen to be owned by a shared_ptr already, which
  // ViewController::create provides.
  void changeAvatar() { picker = QVImagePicker::initWithDelegate(shared_from_this()); }
  void imagePicker(QVImagePicker& from, const gfx::Image& image) override {
    EXPECT_EQ(&from, picker.get());
    received.push_back(image);
  }

  // The owning direction of the pair. The picker's way back is weak, so storing it here makes no
  // ownership cycle.
  std::shared_ptr<QVImagePicker> picker;
  std::vector<gfx::Image> received;
};

// A screen that does not take the image.
class PlainScreen : public ViewController {
 public:
  std::shared_ptr<QVImagePicker> picker;
};

enum class Choice { None, Camera, Album, CancelSheet };

class ImagePickerTest : public ::testing::Test {
 protected:
  // The camera overrides outlive a single test, so they are dropped here even when an assertion
  // ended the test early.
  ~ImagePickerTest() override { ui::CameraAccess::resetToSettings(); }

  // Makes the choice on the sheet the picker shows.
  void choose(Screen& screen, Choice choice) {
    screen.settle();
    // Anything but Camera and Album falls through to the cancel title, None included, so callers
    // skip None before they get here.
    const char* title = choice == Choice::Camera  ? "拍照"
                        : choice == Choice::Album ? "从相册选择"
                                                  : "取消";
    const auto button = screen.driver.find(QString::fromUtf8(title));
    // A failed ASSERT leaves only this helper; the calling test runs on and reports its own checks
    // as well.
    ASSERT_NE(button, nullptr) << title;
    ASSERT_TRUE(screen.driver.tap(*button));
    screen.settle();
  }

  // Picks the picture and chooses its top-left quadrant's square in the editing step.
  void pickTopLeftSquare(Screen& screen, ImagePickerController& picker) {
    ASSERT_TRUE(picker.pickFile(picture));
    screen.driver.runUntilIdle();
    ASSERT_NE(picker.cropView(), nullptr);
    // The photo is 400 × 300, so its top-left quadrant is 200 × 150. A 150 square starting at x 25
    // spans 25 to 175 and 0 to 150, which stays inside that quadrant and gives one colour.
    picker.cropView()->setCropRect(QRectF(25, 0, 150, 150));
    ASSERT_TRUE(screen.driver.tap(*screen.driver.find(QStringLiteral("选取"))));
    screen.settle();
  }

  testenv::ScratchDir folder;
  // Must stay below folder: members are initialised in declaration order and this one writes its
  // file into that directory.
  QString picture = testenv::writeQuadrants(folder.file(QStringLiteral("quadrants.png")));
};

// Runs each row through the whole path: ask, choose, check what opened, pick, crop, and check that
// the screen got the image and the old status bar back.
TEST_F(ImagePickerTest, EachPathOpensWhatItShouldAndHandsOverTheCroppedSquare) {
  struct Case {
    const char* name;
    bool camera;
    AuthorizationStatus permission;
    Choice choice;
    bool sheet;
    bool opens;
    // Compared only for rows that open a picker; the cancelled row leaves the loop body before
    // this is read.
    ImagePickerSourceType source;
    bool alert;
    StatusBarStyle styleWhenOpen;
  };
  using enum AuthorizationStatus;
  const auto library = ImagePickerSourceType::PhotoLibrary;
  const auto camera = ImagePickerSourceType::Camera;
  const auto dark = StatusBarStyle::Default;
  const auto light = StatusBarStyle::LightContent;
  // Without a camera the permission does not matter: no sheet and no alert, straight to the
  // library. With one, Denied alone turns the camera choice into the library plus an alert, while
  // NotDetermined and Restricted still open the camera. The bar turns dark for the library, except
  // under the denied alert, where it stays light.
  const Case cases[] = {
      {"no camera: the album at once", false, Authorized, Choice::None, false, true, library, false,
       dark},
      {"no camera, camera denied: the album, no alert", false, Denied, Choice::None, false, true,
       library, false, dark},
      {"camera allowed", true, Authorized, Choice::Camera, true, true, camera, false, light},
      {"camera not asked yet", true, NotDetermined, Choice::Camera, true, true, camera, false,
       light},
      {"camera restricted", true, Restricted, Choice::Camera, true, true, camera, false, light},
      {"camera denied: the alert over the album", true, Denied, Choice::Camera, true, true, library,
       true, light},
      {"the album", true, Authorized, Choice::Album, true, true, library, false, dark},
      {"the album, camera denied", true, Denied, Choice::Album, true, true, library, false, dark},
      {"the sheet cancelled", true, Authorized, Choice::CancelSheet, true, false, library, false,
       light},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen;
    ui::CameraAccess::setCameraAvailable(c.camera);
    ui::CameraAccess::setAuthorizationStatus(c.permission);
    // Starting from light makes the switch to dark visible and gives the style that must be back
    // after the picker closes. The application object is shared, so each row sets it afresh.
    ui::Application::shared().setStatusBarStyle(StatusBarStyle::LightContent);
    auto avatar = ViewController::create<AvatarScreen>();
    screen.show(avatar);

    avatar->changeAvatar();
    // Checked before settling, because the sheet has to exist as soon as the picker is made.
    EXPECT_EQ(avatar->picker->sheet() != nullptr, c.sheet);
    if (c.choice != Choice::None) choose(screen, c.choice);
    screen.settle();

    auto picker =
        std::dynamic_pointer_cast<ImagePickerController>(avatar->presentedViewController());
    ASSERT_EQ(picker != nullptr, c.opens);
    EXPECT_EQ(screen.driver.find(QStringLiteral("无法使用相机")) != nullptr, c.alert);
    EXPECT_EQ(ui::Application::shared().statusBarStyle(), c.styleWhenOpen);
    // The cancelled sheet ends here; the assertion above has already confirmed that nothing was
    // expected to open.
    if (!picker) continue;
    EXPECT_EQ(picker->sourceType(), c.source);
    EXPECT_TRUE(picker->allowsEditing());
    // The alert lies over the album, so it is confirmed first and the pick then goes on as in the
    // other rows.
    if (c.alert) {
      ASSERT_NE(screen.driver.find(QStringLiteral(
                    "请在iPhone的“设置-隐私-相机”选项中,允许阔维实盘访问你的相机。")),
                nullptr);
      ASSERT_TRUE(screen.driver.tap(*screen.driver.find(QStringLiteral("确定"))));
      screen.settle();
    }

    pickTopLeftSquare(screen, *picker);
    ASSERT_EQ(avatar->received.size(), 1u);
    const gfx::Image& image = avatar->received.front();
    EXPECT_EQ(image.size(), QSizeF(150, 150)) << "the edited square, not the 400 × 300 photo";
    // The centre of the square is photo pixel (25 + 75, 0 + 75) = (100, 75), well inside the red
    // quadrant.
    EXPECT_EQ(image.bitmap().pixelColor(75, 75), QColor(Qt::red));
    EXPECT_EQ(ui::Application::shared().statusBarStyle(), StatusBarStyle::LightContent);
    EXPECT_EQ(avatar->presentedViewController(), nullptr) << "the picker is dismissed";
  }
}

TEST_F(ImagePickerTest, CancellingThePickerOrAScreenWithoutTheCallGetsNothing) {
  Screen screen;
  ui::CameraAccess::setCameraAvailable(false);
  auto avatar = ViewController::create<AvatarScreen>();
  screen.show(avatar);
  avatar->changeAvatar();
  screen.settle();
  auto picker = std::dynamic_pointer_cast<ImagePickerController>(avatar->presentedViewController());
  ASSERT_NE(picker, nullptr);
  // With no camera there was no sheet, so this cancel title belongs to the picker itself.
  ASSERT_TRUE(screen.driver.tap(*screen.driver.find(QStringLiteral("取消"))));
  screen.settle();
  EXPECT_EQ(avatar->presentedViewController(), nullptr);
  EXPECT_TRUE(avatar->received.empty());

  auto plain = ViewController::create<PlainScreen>();
  screen.show(plain);
  // PlainScreen is a view controller without the delegate interface. The picker accepts it, and
  // after a pick it must still close although there is nobody to hand the image to.
  plain->picker = QVImagePicker::initWithDelegate(plain);
  screen.settle();
  picker = std::dynamic_pointer_cast<ImagePickerController>(plain->presentedViewController());
  ASSERT_NE(picker, nullptr);
  pickTopLeftSquare(screen, *picker);
  EXPECT_EQ(plain->presentedViewController(), nullptr);
}

TEST_F(ImagePickerTest, ThePickerHoldsItsScreenWeakly) {
  Screen screen;
  ui::CameraAccess::setCameraAvailable(true);
  ui::CameraAccess::setAuthorizationStatus(AuthorizationStatus::Authorized);
  auto avatar = ViewController::create<AvatarScreen>();
  screen.show(avatar);
  avatar->changeAvatar();
  // A second owner, so that the picker can be examined after its screen has gone.
  const std::shared_ptr<QVImagePicker> picker = avatar->picker;
  EXPECT_EQ(picker->viewController(), avatar);

  // The screen keeps the picker; once the screen goes, nothing keeps it.
  std::weak_ptr<AvatarScreen> gone = avatar;
  // Both steps are needed: showing another root drops the window's hold on the screen, and the
  // reset drops the test's own.
  screen.show(ViewController::create());
  avatar.reset();
  EXPECT_TRUE(gone.expired());
  EXPECT_EQ(picker->viewController(), nullptr);

  // A choice made afterwards opens nothing, and a pick reaches no one.
  choose(screen, Choice::Album);
  EXPECT_EQ(screen.window->rootViewController()->presentedViewController(), nullptr);
  // Builds the album controller directly, since the choice above presented none. The final call
  // has no expectation after it: the test passes if the callback copes with a missing screen.
  auto orphan = picker->loadPicker(QVImagePicker::kPhotosAlbumChoice);
  ui::PickedMedia media;
  media.editedImage = gfx::Image(QImage(10, 10, QImage::Format_RGB32));
  picker->imagePickerDidFinishPicking(*orphan, media);
}

TEST_F(ImagePickerTest, TheSheetTheDeniedAlertAndTheCropStepAtEveryWidth) {
  for (const QSizeF profile : screentest::kProfiles) {
    Screen screen(profile);
    const QString width = screentest::profileName(profile);
    ui::CameraAccess::setCameraAvailable(true);
    // Denied permission lets one run pass through the sheet, the alert and the crop step, because
    // the camera choice falls back to the album.
    ui::CameraAccess::setAuthorizationStatus(AuthorizationStatus::Denied);
    auto avatar = ViewController::create<AvatarScreen>();
    avatar->view()->setBackgroundColor(QColor(0xf5, 0xf5, 0xf5));
    screen.show(avatar);
    avatar->changeAvatar();
    screen.settle();
    screentest::saveSample(screen.driver.snapshot(), QStringLiteral("picker-sheet-") + width);
    choose(screen, Choice::Camera);
    screentest::saveSample(screen.driver.snapshot(),
                           QStringLiteral("picker-denied-alert-") + width);
    ASSERT_TRUE(screen.driver.tap(*screen.driver.find(QStringLiteral("确定"))));
    screen.settle();
    auto picker =
        std::dynamic_pointer_cast<ImagePickerController>(avatar->presentedViewController());
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->pickFile(picture));
    screen.settle();
    screentest::saveSample(screen.driver.snapshot(), QStringLiteral("picker-crop-") + width);
  }
}

}  // namespace
