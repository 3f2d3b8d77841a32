#pragma once

#include <memory>
#include <vector>

#include "platform/graphics/image.h"
#include "platform/ui/views/view.h"

namespace rt {
class Timer;
}

namespace ui {

// Shows an image placed by the view's content mode; a template image is filled with the
// view's tint colour. While highlighted it shows the highlighted image when there is one. It
// can also play a sequence of images. An image view takes no touches unless user interaction
// is switched on.
class ImageView : public View {
 public:
  explicit ImageView(const QRectF& frame = {});
  // An image view as large as the image, at the origin.
  explicit ImageView(const gfx::Image& image, const gfx::Image& highlightedImage = {});
  ~ImageView() override;

  gfx::Image image() const { return image_; }
  // Also ends the wait for a pending load (see below).
  void setImage(const gfx::Image& image);

  // --- The load from a web address that will bring this view's image
  // (platform/ui/web/web_image.h). Releasing the object cancels the load; setting an image or
  // another load releases it, and so does the view's end.
  void setPendingLoad(std::shared_ptr<void> load) { pendingLoad_ = std::move(load); }
  bool hasPendingLoad() const { return pendingLoad_ != nullptr; }
  gfx::Image highlightedImage() const { return highlightedImage_; }
  void setHighlightedImage(const gfx::Image& image);
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted);
  // The image drawn now (the highlighted one while highlighted, the animation's frame while
  // animating).
  gfx::Image displayedImage() const;

  // --- Playing a sequence: `duration` seconds per pass (0: 1/30 s per image), `repeatCount`
  // passes (0: for ever). The sequence advances on the clock only while the view is in a window.
  const std::vector<gfx::Image>& animationImages() const { return animationImages_; }
  void setAnimationImages(std::vector<gfx::Image> images);
  double animationDuration() const { return animationDuration_; }
  void setAnimationDuration(double seconds);
  int animationRepeatCount() const { return animationRepeatCount_; }
  void setAnimationRepeatCount(int count);
  void startAnimating();
  void stopAnimating();
  bool isAnimating() const { return animating_; }
  // The index of the sequence's image shown now.
  std::size_t animationFrame() const { return frame_; }

  QSizeF sizeThatFits(const QSizeF& size) const override;
  QSizeF intrinsicContentSize() const override;
  void draw(QPainter& painter, const QRectF& rect) override;
  void tintColorDidChange() override;
  void didMoveToWindow() override;

 private:
  double frameInterval() const;
  void startTimer();
  void stopTimer();
  void advanceFrame();

  gfx::Image image_;
  gfx::Image highlightedImage_;
  std::vector<gfx::Image> animationImages_;
  double animationDuration_ = 0;
  int animationRepeatCount_ = 0;
  std::size_t frame_ = 0;
  int passes_ = 0;
  std::shared_ptr<rt::Timer> timer_;
  std::shared_ptr<void> pendingLoad_;
  // The template image filled with the tint, kept until the image or tint changes.
  mutable gfx::Image tinted_;
  mutable gfx::Image tintedSource_;
  mutable QColor tintedColor_;
  bool highlighted_ = false;
  bool animating_ = false;
};

}  // namespace ui
