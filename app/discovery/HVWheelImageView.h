#pragma once

#include <memory>
#include <vector>

#include "platform/graphics/image.h"
#include "platform/ui/containers/scroll_view.h"
#include "platform/ui/views/view.h"

namespace rt {
class Timer;
}
namespace ui {
class ImageView;
class GestureRecognizer;
}  // namespace ui

class HVPageControl;
class HVWheelImageView;
struct HVWheelImageItem;

class HVWheelImageViewDelegate {
 public:
  virtual ~HVWheelImageViewDelegate() = default;
  // A tap on a picture: its item and its index in the carousel's list.
  virtual void wheelImageViewImageClickWithItem(HVWheelImageView& view,
                                                const std::shared_ptr<HVWheelImageItem>& item,
                                                long index) = 0;
};

// The endless, self-advancing picture carousel at the top of the discovery page.
//
// - The ring: for n items the paging scroll view holds n + 2 pages of width W (the carousel's
//   width): a copy of item n − 1, items 0 to n − 1, a copy of item 0. Item i is page i + 1;
//   crossing an end onto a copy jumps, without animation, to the real item.
// - setItems() rebuilds the ring, the page control (none for one item) and the step timer and
//   returns to item 0; an empty list changes nothing on screen (taps then report nothing and
//   steps do nothing). Every layout pass shows item 0 again.
// - Every `timeInterval` seconds (3) the carousel steps to the next item, sliding in from the
//   right; the timer pauses while the carousel is dragged, keeps running while other scroll
//   views move, never keeps the carousel alive and stops when it goes. One item: no timer and no
//   swiping.
// - A tap reports the item under the finger and its index to the delegate.
// Widths of zero or less (before the first layout) move nothing. Main thread only.
class HVWheelImageView : public ui::View, public ui::ScrollViewDelegate {
 public:
  static constexpr double kDefaultTimeInterval = 3;
  static constexpr double kStepDuration = 0.5;

  explicit HVWheelImageView(const QRectF& frame = {});
  ~HVWheelImageView() override;

  std::shared_ptr<HVWheelImageViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<HVWheelImageViewDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  const std::vector<std::shared_ptr<HVWheelImageItem>>& items() const { return items_; }
  void setItems(std::vector<std::shared_ptr<HVWheelImageItem>> items);
  double timeInterval() const { return timeInterval_; }
  // Stores the interval and restarts the timer; an interval that is not a positive number
  // runs no timer.
  void setTimeInterval(double seconds);

  // Covers the whole carousel with a picture, sized to the carousel as it is now.
  void showPlaceHolder(const gfx::Image& image);
  void removePlaceHolder();

  const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
  const std::vector<std::shared_ptr<ui::ImageView>>& imageViews() const { return imageViews_; }
  // Absent while the list has fewer than two items.
  const std::shared_ptr<HVPageControl>& pageControl() const { return pageControl_; }
  bool isTimerRunning() const;
  std::shared_ptr<ui::ImageView> placeHolder() const { return placeHolder_; }

  // One automatic step (what the timer runs).
  void step();

  // Overridden from ui::View:
  void layoutSubviews() override;

  // Overridden from ui::ScrollViewDelegate:
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;

 protected:
  void initialize() override;

 private:
  void restartTimer();
  void stopTimer();
  void tapped(ui::GestureRecognizer& recognizer);
  double pageWidth() const;

  std::weak_ptr<HVWheelImageViewDelegate> delegate_;
  std::vector<std::shared_ptr<HVWheelImageItem>> items_;
  double timeInterval_ = kDefaultTimeInterval;
  std::shared_ptr<ui::ScrollView> scrollView_;
  std::vector<std::shared_ptr<ui::ImageView>> imageViews_;
  std::shared_ptr<HVPageControl> pageControl_;
  std::shared_ptr<rt::Timer> timer_;
  std::shared_ptr<ui::ImageView> placeHolder_;
};
