#pragma once

#include <QRectF>
#include <functional>
#include <memory>

#include "platform/graphics/image.h"
#include "platform/ui/views/view.h"

namespace ui {

class Button;
class ImageView;

// The editing step of the image picker: the picture under a square frame as wide as the view,
// centred; a person moves it with one finger and zooms it with two (pinch), and it always
// covers the frame (zoom from "just covers" to four times that). "取消" and "选取" below.
class ImageCropView : public View {
 public:
  static constexpr double kMaximumZoom = 4;

  ImageCropView(const gfx::Image& image, const QRectF& frame);
  ~ImageCropView() override;

  // The square, in the view.
  QRectF cropFrame() const;
  // The part of the picture under the square, in its pixels.
  QRectF cropRect() const;
  // Moves and zooms the picture so that `pixels` (made square, within the zoom limits) lies
  // under the frame.
  void setCropRect(const QRectF& pixels);
  // The part under the square, as its own picture.
  gfx::Image editedImage() const;
  const gfx::Image& originalImage() const { return image_; }

  std::function<void()> onCancel;
  std::function<void()> onChoose;
  Button& cancelButton() const { return *cancel_; }
  Button& chooseButton() const { return *choose_; }

  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  QSizeF pixelSize() const;
  double minimumScale() const;
  // Keeps the zoom within its limits and the picture over the frame, then places the picture.
  void apply(double scale, QPointF origin);

  gfx::Image image_;
  double scale_ = 1;  // points per pixel
  QPointF origin_;    // the picture's top-left corner in the view
  std::shared_ptr<ImageView> imageView_;
  std::shared_ptr<View> overlay_;
  std::shared_ptr<Button> cancel_;
  std::shared_ptr<Button> choose_;
};

}  // namespace ui
