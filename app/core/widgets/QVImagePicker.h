#pragma once

#include <memory>

#include "platform/graphics/image.h"
#include "platform/ui/controllers/alert_view.h"
#include "platform/ui/system/image_picker_controller.h"

namespace ui {
class ViewController;
}

class QVImagePicker;

// What a screen that starts a QVImagePicker adopts to receive the picture.
class QVImagePickerDelegate {
 public:
  virtual ~QVImagePickerDelegate() = default;
  // The user picked a picture; `image` is the square they chose in the editing step.
  virtual void imagePicker(QVImagePicker& picker, const gfx::Image& image) = 0;
};

// Lets the user take a photo or choose one from the album, cropped to a square in the picker's
// editing step, and hands the square to the screen that started it (the avatar of the profile
// editor). Its course:
// - At once: with a camera, a sheet without a title over the app's window with "Cancel",
//   "Camera" (index 0) and "PhotosAlbum" (index 1) in the program's texts; without one, the
//   photo-album picker, presented from the screen.
// - A choice presents loadPicker(choice) from the screen; cancel opens nothing.
// - Camera: when the user denied the camera, the alert "无法使用相机" and the album instead.
//   The status bar takes the default style for every choice but the camera.
// - A pick: the status bar turns light, the picker is dismissed and the screen, when it adopts
//   QVImagePickerDelegate, receives the edited picture. A cancel in the picker dismisses it and
//   gives nothing.
//
// The screen keeps the picker; the picker holds the screen weakly, so the two never keep each
// other alive, and a screen gone before the pick receives nothing. Main thread only.
class QVImagePicker : public ui::ActionSheetDelegate,
                      public ui::AlertViewDelegate,
                      public ui::ImagePickerControllerDelegate,
                      public std::enable_shared_from_this<QVImagePicker> {
 public:
  static constexpr int kCameraChoice = 0;
  static constexpr int kPhotosAlbumChoice = 1;
  static constexpr int kAlbumWithoutSheet = -1;

  // Makes the picker and starts it.
  static std::shared_ptr<QVImagePicker> initWithDelegate(
      const std::shared_ptr<ui::ViewController>& screen);

  explicit QVImagePicker(std::weak_ptr<ui::ViewController> screen);
  ~QVImagePicker() override;

  std::shared_ptr<ui::ViewController> viewController() const { return screen_.lock(); }

  // A new picker with editing on and this object as its delegate, on the photo library, or on
  // the camera for kCameraChoice when the camera is allowed and present.
  std::shared_ptr<ui::ImagePickerController> loadPicker(int choice);
  // False, with the alert, when the user denied the camera; true otherwise (allowed,
  // restricted, not asked yet).
  bool isCameraAllowed();

  // The sheet of the start, while it is the one on screen; for tests.
  std::shared_ptr<ui::ActionSheet> sheet() const { return sheet_; }

  // Overridden from ui::ActionSheetDelegate:
  void actionSheetClickedButtonAtIndex(ui::ActionSheet& sheet, int buttonIndex) override;
  // Overridden from ui::ImagePickerControllerDelegate:
  void imagePickerDidFinishPicking(ui::ImagePickerController& picker,
                                   const ui::PickedMedia& media) override;
  void imagePickerDidCancel(ui::ImagePickerController& picker) override;

 private:
  void start();
  void present(int choice);

  std::weak_ptr<ui::ViewController> screen_;
  std::shared_ptr<ui::ActionSheet> sheet_;
};
