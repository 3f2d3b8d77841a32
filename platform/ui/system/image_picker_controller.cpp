/*
 * Runs a two-step choice inside one root view: a grid of thumbnails, then an optional crop step
 * laid over it. loadView() builds the grid, a tap goes to pickFile(), and that either finishes at
 * once or opens the crop view, whose buttons lead back to showGrid() or on to finishEditing().
 * cropView_ tells which step is showing, and cancel() and finishEditing() act on it. Results go to
 * the delegate, which is held weakly, so without a living one they are dropped.
 */
#include "platform/ui/system/image_picker_controller.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>

#include "platform/graphics/font.h"
#include "platform/runtime/device.h"
#include "platform/runtime/log.h"
#include "platform/runtime/paths.h"
#include "platform/runtime/settings.h"
#include "platform/ui/containers/scroll_view.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/system/camera_access.h"
#include "platform/ui/system/image_crop_view.h"

namespace ui {
namespace {

constexpr double kBarHeight = 64;
constexpr int kColumns = 4;
constexpr double kGap = 2;

QStringList pictureFilesIn(const QString& folder) {
  QStringList files;
  const QStringList patterns = {QStringLiteral("*.png"),  QStringLiteral("*.jpg"),
                                QStringLiteral("*.jpeg"), QStringLiteral("*.gif"),
                                QStringLiteral("*.PNG"),  QStringLiteral("*.JPG"),
                                QStringLiteral("*.JPEG")};
  // Absolute paths let offeredFiles() recognise the same file when it turns up in two folders.
  for (const QFileInfo& info : QDir(folder).entryInfoList(patterns, QDir::Files, QDir::Time))
    files << info.absoluteFilePath();
  return files;
}

// A small copy of the picture for the grid, read without decoding it at full size.
gfx::Image thumbnail(const QString& path, double side) {
  QImageReader reader(path);
  reader.setAutoTransform(true);
  const QSize size = reader.size();
  if (size.isValid() && size.width() > 0 && size.height() > 0) {
    // Aims at twice the cell's side along the shorter edge and never enlarges. For a side of 100,
    // a 4000 by 3000 picture is scaled by 200 / 3000 to about 267 by 200. When the size can't be
    // read beforehand, the picture is decoded unscaled.
    const double scale = std::min(1.0, 2 * side / std::min(size.width(), size.height()));
    reader.setScaledSize(size * scale);
  }
  return gfx::Image(reader.read());
}

}  // namespace

ImagePickerController::ImagePickerController() = default;
ImagePickerController::~ImagePickerController() = default;

bool ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType type) {
  return type != ImagePickerSourceType::Camera || CameraAccess::isCameraAvailable();
}

// Call it before the view loads: the title is chosen when the grid is first built and isn't
// updated later. A refused type leaves the earlier one in place.
void ImagePickerController::setSourceType(ImagePickerSourceType type) {
  if (!isSourceTypeAvailable(type)) {
    rt::logWarning(QStringLiteral("image picker: there is no camera; the photo library stays"));
    return;
  }
  sourceType_ = type;
}

QStringList ImagePickerController::offeredFiles() const {
  const QString library = rt::settings().photoLibraryFolder.isEmpty()
                              ? rt::paths::pictures()
                              : rt::settings().photoLibraryFolder;
  QStringList files = pictureFilesIn(library);
  // Both folders may be the same one, so files already listed are skipped.
  for (const QString& file : pictureFilesIn(rt::paths::photoAlbum())) {
    if (!files.contains(file)) files << file;
  }
  // Each list came sorted by itself, but joined they are not; files with equal times keep their
  // order.
  std::stable_sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
    return QFileInfo(a).lastModified() > QFileInfo(b).lastModified();
  });
  return files;
}

void ImagePickerController::loadView() {
  auto root = View::create<View>(QRectF(QPointF(0, 0), rt::Device::current().screenSize()));
  root->setBackgroundColor(Qt::white);
  // showGrid() fetches the root through view(), so it has to be set first.
  setView(root);
  showGrid();
}

// Serves both the first showing and the return from the crop step. The grid is built once and then
// just unhidden, so files added to the folder later don't appear in it.
void ImagePickerController::showGrid() {
  const std::shared_ptr<View> root = view();
  if (cropView_) {
    cropView_->removeFromSuperview();
    cropView_.reset();
  }
  if (grid_) {
    grid_->setHidden(false);
    return;
  }
  const double width = root->bounds().width();
  grid_ = View::create<View>(root->bounds());
  grid_->setBackgroundColor(Qt::white);
  root->addSubview(grid_);

  auto title = View::create<Label>(QRectF(0, 20, width, kBarHeight - 20));
  title->setText(sourceType_ == ImagePickerSourceType::Camera ? QStringLiteral("相机")
                                                              : QStringLiteral("照片"));
  title->setFont(gfx::Font::medium(17));
  title->setTextAlignment(gfx::TextAlignment::Center);
  grid_->addSubview(title);
  auto cancelButton = View::create<Button>(ButtonType::System);
  cancelButton->setTitle(QStringLiteral("取消"), ControlState::Normal);
  cancelButton->titleLabel()->setFont(gfx::Font::system(17));
  cancelButton->setFrame(QRectF(width - 70, 20, 60, kBarHeight - 20));
  cancelButton->addTarget(ControlEvent::TouchUpInside,
                          [this](Control&, const Event*) { cancel(); });
  grid_->addSubview(cancelButton);

  auto scroller =
      View::create<ScrollView>(QRectF(0, kBarHeight, width, root->bounds().height() - kBarHeight));
  grid_->addSubview(scroller);
  // Four columns have three gaps between them: a width of 320 gives (320 - 6) / 4 = 78.5.
  const double side = (width - kGap * (kColumns - 1)) / kColumns;
  const QStringList files = offeredFiles();
  for (int i = 0; i < files.size(); ++i) {
    const QString path = files[i];
    // Columns and rows repeat every side + kGap. With a side of 78.5, picture 5 sits in column 1,
    // row 1, at x = 80.5 and y = 2 + 80.5 = 82.5.
    auto cell = View::create<ImageView>(
        QRectF((i % kColumns) * (side + kGap), kGap + (i / kColumns) * (side + kGap), side, side));
    cell->setImage(thumbnail(path, side));
    cell->setContentMode(ContentMode::ScaleAspectFill);
    cell->setClipsToBounds(true);
    cell->setUserInteractionEnabled(true);
    // The path is copied because the loop variable is gone by the time of the tap. The picker is
    // captured as a plain pointer, since it owns the grid and a shared one would keep both alive.
    cell->addGestureRecognizer(std::make_shared<TapGestureRecognizer>(
        [this, path](GestureRecognizer&) { pickFile(path); }));
    scroller->addSubview(cell);
  }
  // Rounds up, so 9 files need 3 rows; an empty folder gives 0 rows and leaves a blank grid.
  const int rows = (static_cast<int>(files.size()) + kColumns - 1) / kColumns;
  scroller->setContentSize(QSizeF(width, kGap + rows * (side + kGap)));
}

// Decodes the file again at full size, as the grid holds just thumbnails. A failed read returns
// before pickedPath_ or the views change.
bool ImagePickerController::pickFile(const QString& path) {
  const gfx::Image picture(QImageReader(path).read());
  if (picture.isNull()) {
    rt::logWarning(
        QStringLiteral("image picker: %1 is no picture").arg(QFileInfo(path).fileName()));
    return false;
  }
  pickedPath_ = path;
  if (!allowsEditing_) {
    finish(PickedMedia{path, picture, gfx::Image(), QRectF()});
    return true;
  }
  const std::shared_ptr<View> root = view();
  cropView_ = View::create<ImageCropView>(picture, root->bounds());
  cropView_->onCancel = [this] { showGrid(); };
  cropView_->onChoose = [this] { finishEditing(); };
  // The grid is hidden rather than removed, so going back needs no new decoding. It doesn't exist
  // yet if the view was never loaded.
  if (grid_) grid_->setHidden(true);
  root->addSubview(cropView_);
  return true;
}

// Means one step back: from the crop step to the grid without telling the delegate, and from the
// grid out of the picker.
void ImagePickerController::cancel() {
  if (cropView_) {
    showGrid();
    return;
  }
  // Kept alive while the delegate dismisses it.
  const auto self = shared_from_this();
  if (const auto listener = delegate()) listener->imagePickerDidCancel(*this);
}

void ImagePickerController::finishEditing() {
  if (!cropView_) return;
  // The rectangle keeps its fractions, while the edited picture covers the whole pixels it
  // touches. pickedPath_ still names the file, as the crop view knows just the picture.
  finish(PickedMedia{pickedPath_, cropView_->originalImage(), cropView_->editedImage(),
                     cropView_->cropRect()});
}

void ImagePickerController::finish(const PickedMedia& media) {
  // The delegate may release the last other reference while dismissing, so this one holds the
  // picker until the call returns. The picker must therefore be owned by a shared pointer.
  const auto self = shared_from_this();
  if (const auto listener = delegate()) listener->imagePickerDidFinishPicking(*this, media);
}

}  // namespace ui
