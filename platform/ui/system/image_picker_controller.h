#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/graphics/image.h"
#include "platform/ui/views/view_controller.h"

namespace ui {

class ImageCropView;
class ImagePickerController;

enum class ImagePickerSourceType { PhotoLibrary, Camera, SavedPhotosAlbum };

// What the user picked.
struct PickedMedia {
  QString path;  // the picture's file
  gfx::Image originalImage;
  gfx::Image editedImage;  // the square the user chose; null when editing was off
  QRectF cropRect;         // in the original's pixels; empty when editing was off
};

class ImagePickerControllerDelegate {
 public:
  virtual ~ImagePickerControllerDelegate() = default;
  virtual void imagePickerDidFinishPicking(ImagePickerController& /*picker*/,
                                           const PickedMedia& /*media*/) {}
  virtual void imagePickerDidCancel(ImagePickerController& /*picker*/) {}
};

// The camera and photo picker's stand-in: the desktop has no camera and no photo library, so
// both sources offer the picture files of a folder (the setting photoLibraryFolder, else the
// user's pictures) and of the photo album, newest first, as a grid of thumbnails; a tap picks
// one. With editing allowed the crop step follows (ImageCropView); its "选取" finishes with the
// original and the edited picture, its "取消" goes back to the grid. "取消" on the grid cancels.
// The delegate hears of both outcomes and dismisses the picker; the picker never dismisses
// itself. Tests pick a file with pickFile() and crop with cropView()->setCropRect() or gestures.
//
// Whether a camera exists and what the user allowed come from CameraAccess.
class ImagePickerController : public ViewController {
 public:
  ImagePickerController();
  ~ImagePickerController() override;

  // The photo library and the saved-photos album always exist; the camera when CameraAccess
  // says so.
  static bool isSourceTypeAvailable(ImagePickerSourceType type);

  ImagePickerSourceType sourceType() const { return sourceType_; }
  void setSourceType(ImagePickerSourceType type);
  bool allowsEditing() const { return allowsEditing_; }
  void setAllowsEditing(bool allows) { allowsEditing_ = allows; }
  std::shared_ptr<ImagePickerControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<ImagePickerControllerDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  // The picture files the grid offers, newest first.
  QStringList offeredFiles() const;
  // What a tap on a picture does. False (and nothing happens) when the file is no picture.
  bool pickFile(const QString& path);
  // The crop step while it is shown, else null.
  std::shared_ptr<ImageCropView> cropView() const { return cropView_; }
  // The buttons of the grid and the crop step.
  void cancel();
  void finishEditing();

 protected:
  void loadView() override;

 private:
  void showGrid();
  void finish(const PickedMedia& media);

  ImagePickerSourceType sourceType_ = ImagePickerSourceType::PhotoLibrary;
  bool allowsEditing_ = false;
  std::weak_ptr<ImagePickerControllerDelegate> delegate_;
  std::shared_ptr<View> grid_;
  std::shared_ptr<ImageCropView> cropView_;
  QString pickedPath_;
};

}  // namespace ui
