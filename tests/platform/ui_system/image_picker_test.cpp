/*
 * Runs the image picker on a real folder of files and drives it by touch, checking what it offers,
 * how the crop step behaves and what the delegate receives. The fixture clears and refills the
 * folder before it creates the picker, so the list of files is known. A picked picture passes
 * through the crop step when editing is allowed and otherwise goes straight to the delegate.
 * RecordingDelegate keeps the last result and counts both callbacks.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/runtime/paths.h"
#include "platform/ui/system/camera_access.h"
#include "platform/ui/system/image_crop_view.h"
#include "platform/ui/system/image_picker_controller.h"
#include "platform/ui/testing/application_test_api.h"
#include "platform/ui/testing/test_driver.h"
#include "platform/ui/views/application.h"
#include "platform/ui/views/window.h"
#include "tests/support/test_pictures.h"

namespace {

using ui::ImagePickerController;
using ui::ImagePickerSourceType;
using ui::PickedMedia;

class RecordingDelegate : public ui::ImagePickerControllerDelegate {
 public:
  void imagePickerDidFinishPicking(ImagePickerController&, const PickedMedia& picked) override {
    // Keeps a copy, so tests can read the result after the callback has returned.
    media = picked;
    ++finished;
  }
  void imagePickerDidCancel(ImagePickerController&) override { ++cancelled; }

  std::optional<PickedMedia> media;
  int finished = 0;
  int cancelled = 0;
};

class ImagePickerTest : public ::testing::Test {
 protected:
  ImagePickerTest() {
    ui::ApplicationTestApi::reset();
    ui::CameraAccess::resetToSettings();
    QDir pictures(rt::paths::pictures());
    // Deletes the files found in the folder, so the path must lead to a test folder and not to a
    // user's own pictures.
    for (const QFileInfo& file : pictures.entryInfoList(QDir::Files))
      QFile::remove(file.filePath());
    QDir(rt::paths::photoAlbum()).removeRecursively();
    older = testenv::writeQuadrants(pictures.filePath("older.png"));
    QFile file(older);
    file.open(QIODevice::ReadWrite);
    // The two pictures are written moments apart, so their own times could tie. Moving one back an
    // hour fixes the newest-first order. The file must be open for this, and ReadWrite keeps its
    // content where WriteOnly would empty it.
    file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                     QFileDevice::FileModificationTime);
    file.close();
    newer = testenv::writeQuadrants(pictures.filePath("newer.png"));
    // Opening the temporary object creates an empty file, which closes at the end of the
    // statement. It must not appear among the offered pictures.
    QFile(pictures.filePath("notes.txt")).open(QIODevice::WriteOnly);

    picker = ui::ViewController::create<ImagePickerController>();
    picker->setDelegate(delegate);
    window = ui::Window::create(QRectF(0, 0, 375, 667));
    window->addSubview(picker->view());
    window->makeKeyAndVisible();
    driver.runUntilIdle();
  }
  // Runs before the members are destroyed, so the window and the picker still exist during the
  // reset.
  ~ImagePickerTest() override { ui::ApplicationTestApi::reset(); }

  QString older, newer;
  ui::TestDriver driver;
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<ImagePickerController> picker;
  // Created by its initializer before the constructor body runs, which is what lets the body hand
  // it to the picker.
  std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

QColor centreColour(const gfx::Image& image) {
  return image.bitmap().pixelColor(image.bitmap().width() / 2, image.bitmap().height() / 2);
}

TEST_F(ImagePickerTest, OffersThePictureFilesNewestFirstAndHandsOverTheCroppedSquare) {
  EXPECT_EQ(picker->offeredFiles(), QStringList({newer, older}));
  picker->setAllowsEditing(true);

  // A tap on the first thumbnail opens the crop step: the picture just covers the square.
  driver.tap(QPointF(45, 64 + 45));
  const auto crop = picker->cropView();
  ASSERT_TRUE(crop);
  EXPECT_EQ(crop->cropFrame(), QRectF(0, (667 - 375) / 2.0, 375, 375));
  // The picture is 400 by 300, so a square that covers the frame shows its full height of 300 and
  // leaves (400 - 300) / 2 = 50 on either side.
  EXPECT_NEAR(crop->cropRect().height(), 300, 1e-6);
  EXPECT_NEAR(crop->cropRect().x(), 50, 1e-6) << "centred";
  driver.saveSnapshot("image_picker_crop");

  // A drag to the right shows more of the left; it stops where the picture's edge meets the frame.
  driver.drag(QPointF(200, 330), QPointF(400, 330));
  EXPECT_NEAR(crop->cropRect().x(), 0, 1e-6);
  // Zooming in with two fingers shows less of the picture, never more than four times.
  driver.pinch(QPointF(187, 333), 80, 240);
  EXPECT_LT(crop->cropRect().height(), 300);
  EXPECT_GE(crop->cropRect().height(), 300 / ui::ImageCropView::kMaximumZoom - 1e-6);

  // The scripted crop: the top-left quadrant's square.
  crop->setCropRect(QRectF(25, 0, 150, 150));
  ASSERT_TRUE(driver.tap(*driver.find("选取")));
  ASSERT_EQ(delegate->finished, 1);
  // The assertion on the count above guards this access: without a finished pick the optional is
  // empty.
  const PickedMedia& media = *delegate->media;
  EXPECT_EQ(media.path, newer);
  EXPECT_EQ(media.originalImage.size(), QSizeF(400, 300));
  EXPECT_EQ(media.cropRect, QRectF(25, 0, 150, 150));
  EXPECT_EQ(media.editedImage.size(), QSizeF(150, 150));
  EXPECT_EQ(centreColour(media.editedImage), QColor(Qt::red));
}

TEST_F(ImagePickerTest, CancellingTheCropReturnsToTheGridAndTheGridCancelsThePicker) {
  picker->setAllowsEditing(true);
  ASSERT_TRUE(picker->pickFile(older));
  ASSERT_TRUE(driver.tap(*driver.find("取消")));
  EXPECT_FALSE(picker->cropView());
  EXPECT_EQ(delegate->cancelled, 0);
  // The same title is looked up again. With the crop step closed, it now finds the grid's button,
  // and only this press reaches the delegate.
  ASSERT_TRUE(driver.tap(*driver.find("取消")));
  EXPECT_EQ(delegate->cancelled, 1);
  EXPECT_EQ(delegate->finished, 0);

  // A file that is no picture is not picked.
  EXPECT_FALSE(picker->pickFile(QDir(rt::paths::pictures()).filePath("notes.txt")));
  EXPECT_FALSE(picker->cropView());
}

TEST_F(ImagePickerTest, WithoutEditingThePickedPictureComesAsItIs) {
  ASSERT_TRUE(picker->pickFile(older));
  ASSERT_EQ(delegate->finished, 1);
  EXPECT_EQ(delegate->media->originalImage.size(), QSizeF(400, 300));
  // Editing was not switched on, so only the original image is filled in.
  EXPECT_TRUE(delegate->media->editedImage.isNull());
}

TEST_F(ImagePickerTest, TheCameraIsASourceOnlyWhereThereIsOne) {
  ui::CameraAccess::setCameraAvailable(false);
  EXPECT_FALSE(ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType::Camera));
  EXPECT_TRUE(ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType::PhotoLibrary));
  // An unavailable source is refused and the previous one stays in place.
  picker->setSourceType(ImagePickerSourceType::Camera);
  EXPECT_EQ(picker->sourceType(), ImagePickerSourceType::PhotoLibrary);
  ui::CameraAccess::setCameraAvailable(true);
  picker->setSourceType(ImagePickerSourceType::Camera);
  EXPECT_EQ(picker->sourceType(), ImagePickerSourceType::Camera);
  // The override is set through static calls and would outlast this fixture, so it is undone here
  // for tests that follow.
  ui::CameraAccess::resetToSettings();
}

}  // namespace
