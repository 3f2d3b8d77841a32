/*
 * Offers camera or album, presents the system picker from a screen and passes the edited picture
 * back to that screen. The start either shows a sheet, whose button index becomes the choice, or
 * goes straight to the album; both ways end in the same presenting step. The sheet, alert and
 * system picker get this object only as a weak delegate, so the screen must keep it until the user
 * is done.
 */
#include "app/core/widgets/QVImagePicker.h"

#include <QStringList>

#include "platform/runtime/localized_strings.h"
#include "platform/ui/system/camera_access.h"
#include "platform/ui/views/application.h"
#include "platform/ui/views/view_controller.h"

std::shared_ptr<QVImagePicker> QVImagePicker::initWithDelegate(
    const std::shared_ptr<ui::ViewController>& screen) {
  // Starting is a separate step after make_shared, because weak_from_this() is still empty inside
  // the constructor.
  auto picker = std::make_shared<QVImagePicker>(screen);
  picker->start();
  return picker;
}

QVImagePicker::QVImagePicker(std::weak_ptr<ui::ViewController> screen)
    : screen_(std::move(screen)) {}

QVImagePicker::~QVImagePicker() = default;

void QVImagePicker::start() {
  if (!ui::ImagePickerController::isSourceTypeAvailable(ui::ImagePickerSourceType::Camera)) {
    present(kAlbumWithoutSheet);
    return;
  }
  sheet_ = ui::ActionSheet::create(QString(), weak_from_this(),
                                   rt::localizedString(QStringLiteral("Cancel")), QString(),
                                   {rt::localizedString(QStringLiteral("Camera")),
                                    rt::localizedString(QStringLiteral("PhotosAlbum"))});
  sheet_->show();
}

void QVImagePicker::present(int choice) {
  const auto screen = screen_.lock();
  // Checked before loadPicker runs, so a screen that is gone causes no camera alert and no status
  // bar change.
  if (!screen) return;
  screen->presentViewController(loadPicker(choice), true);
}

std::shared_ptr<ui::ImagePickerController> QVImagePicker::loadPicker(int choice) {
  auto picker = ui::ViewController::create<ui::ImagePickerController>();
  picker->setAllowsEditing(true);
  picker->setDelegate(weak_from_this());
  // Everything but kCameraChoice means the album, which covers both kPhotosAlbumChoice (1) and
  // kAlbumWithoutSheet (-1).
  if (choice != kCameraChoice) {
    ui::Application::shared().setStatusBarStyle(ui::StatusBarStyle::Default);
    // When the camera was chosen but is denied or missing, neither branch sets a source type and
    // the new picker keeps its default.
    picker->setSourceType(ui::ImagePickerSourceType::PhotoLibrary);
  } else if (isCameraAllowed() &&
             ui::ImagePickerController::isSourceTypeAvailable(ui::ImagePickerSourceType::Camera)) {
    picker->setSourceType(ui::ImagePickerSourceType::Camera);
  }
  return picker;
}

bool QVImagePicker::isCameraAllowed() {
  // Only Denied stops the camera; an undecided status passes.
  if (ui::CameraAccess::authorizationStatus() != ui::AuthorizationStatus::Denied) return true;
  ui::AlertView::create(
      QStringLiteral("无法使用相机"),
      QStringLiteral("请在iPhone的“设置-隐私-相机”选项中,允许阔维实盘访问你的相机。"),
      weak_from_this(), QStringLiteral("确定"))
      ->show();
  return false;
}

void QVImagePicker::actionSheetClickedButtonAtIndex(ui::ActionSheet& sheet, int buttonIndex) {
  if (&sheet == sheet_.get()) sheet_.reset();
  if (buttonIndex == sheet.cancelButtonIndex()) return;
  // The sheet's indexes equal the choice constants, Camera 0 and PhotosAlbum 1, so the order of
  // its titles must match them.
  present(buttonIndex);
}

void QVImagePicker::imagePickerDidFinishPicking(ui::ImagePickerController& picker,
                                                const ui::PickedMedia& media) {
  ui::Application::shared().setStatusBarStyle(ui::StatusBarStyle::LightContent);
  picker.dismissViewControllerAnimated(true);
  const auto screen = screen_.lock();
  // The cast gives null both for a screen that is gone and for one that does not adopt
  // QVImagePickerDelegate; the picture is then dropped.
  if (auto* delegate = dynamic_cast<QVImagePickerDelegate*>(screen.get())) {
    delegate->imagePicker(*this, media.editedImage);
  }
}

void QVImagePicker::imagePickerDidCancel(ui::ImagePickerController& picker) {
  picker.dismissViewControllerAnimated(true);
}
