/*
 * Runs an endless carousel on a paged scroll view by placing a copy of the last picture before the
 * first and a copy of the first after the last. setItems builds the pages and the indicator,
 * layoutSubviews places them and goes to the first item, and a repeating timer calls step to
 * advance. scrollViewDidScroll jumps from a copy to the matching real page and updates the
 * indicator, from which step in turn picks its target. Dragging stops the timer and its end starts
 * it again.
 */
#include "app/discovery/HVWheelImageView.h"

#include <QUrl>
#include <cmath>

#include "app/core/QVBind.h"
#include "app/discovery/HVPageControl.h"
#include "app/discovery/HVWheelImageItem.h"
#include "platform/net/image_loader.h"
#include "platform/runtime/timer.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/layers/view_animation.h"
#include "platform/ui/web/web_image.h"

namespace {

// The whole part of a page position, toward zero, kept within an int (positions are finite and
// far inside the range for any real carousel; anything else reads as page 0).
long pageIndex(double position) {
  if (!std::isfinite(position) || std::fabs(position) > 1e9) return 0;
  return static_cast<long>(std::trunc(position));
}

}  // namespace

HVWheelImageView::HVWheelImageView(const QRectF& frame) : ui::View(frame) {}

HVWheelImageView::~HVWheelImageView() {
  stopTimer();
}

void HVWheelImageView::initialize() {
  ui::View::initialize();
  setBackgroundColor(Qt::white);
  scrollView_ = ui::View::create<ui::ScrollView>(bounds());
  scrollView_->setPagingEnabled(true);
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setShowsVerticalScrollIndicator(false);
  scrollView_->setScrollsToTop(false);
  // shared_from_this needs an owning shared_ptr, which does not exist yet during construction, so
  // this is done here and not in the constructor.
  scrollView_->setDelegate(std::static_pointer_cast<HVWheelImageView>(shared_from_this()));
  addSubview(scrollView_);

  auto tap = std::make_shared<ui::TapGestureRecognizer>();
  tap->setNumberOfTapsRequired(1);
  QVBind::gesture(*tap, this, &HVWheelImageView::tapped);
  scrollView_->addGestureRecognizer(tap);
}

double HVWheelImageView::pageWidth() const {
  const double width = scrollView_->bounds().width();
  // Callers take 0 as a sign to skip their page arithmetic, which would otherwise divide by it.
  return std::isfinite(width) ? width : 0;
}

void HVWheelImageView::setItems(std::vector<std::shared_ptr<HVWheelImageItem>> items) {
  items_ = std::move(items);
  // With an empty list the earlier pictures stay in place, while step and tapped do nothing
  // because there are no items.
  if (items_.empty()) return;

  for (const auto& picture : imageViews_)
    picture->removeFromSuperview();
  imageViews_.clear();

  // Items A, B, C become pages C, A, B, C, A, so item i sits on page i + 1. A single A becomes A,
  // A, A.
  std::vector<std::shared_ptr<HVWheelImageItem>> ring;
  ring.push_back(items_.back());
  ring.insert(ring.end(), items_.begin(), items_.end());
  ring.push_back(items_.front());
  for (std::size_t page = 0; page < ring.size(); ++page) {
    const HVWheelImageItem* item = ring[page].get();
    auto picture = ui::View::create<ui::ImageView>();
    picture->setContentMode(ui::ContentMode::ScaleToFill);
    if (!item) {
      // A hole in the list shows an empty page.
    } else if (item->isLocal()) {
      picture->setImage(item->placeholderImage);
    } else {
      const bool trailingCopy = page + 1 == ring.size();
      const net::ImageLoadOptions options =
          trailingCopy ? 0 : net::kImageRetryFailed | net::kImageLowPriority;
      ui::setImageWithURL(*picture, QUrl(item->itemUrl.value_or(QString())), item->placeholderImage,
                          options);
    }
    scrollView_->addSubview(picture);
    imageViews_.push_back(std::move(picture));
  }

  // With one item there is nothing to indicate, and restartTimer also turns scrolling off.
  if (items_.size() == 1) {
    if (pageControl_) pageControl_->removeFromSuperview();
    pageControl_.reset();
  } else {
    if (!pageControl_) {
      pageControl_ = ui::View::create<HVPageControl>();
      addSubview(pageControl_);
    }
    // The order matters: setting the tint dims every bar, so the current page comes last to light
    // the first one.
    pageControl_->setNumberOfPages(static_cast<int>(items_.size()));
    pageControl_->setPageIndicatorTintColor(Qt::white);
    pageControl_->setCurrentPage(0);
  }
  // A newly added indicator would otherwise lie over the placeholder, which is to stay on top
  // until it is removed.
  if (placeHolder_) bringSubviewToFront(placeHolder_.get());

  restartTimer();
  setNeedsLayout();
  // Layout is forced now, so the pictures have their frames and the first item is in view before
  // the call returns.
  layoutIfNeeded();
}

void HVWheelImageView::setTimeInterval(double seconds) {
  timeInterval_ = seconds;
  restartTimer();
}

void HVWheelImageView::layoutSubviews() {
  const QRectF area = bounds();
  scrollView_->setFrame(area);
  const double width = area.width();
  const double height = area.height();
  for (std::size_t page = 0; page < imageViews_.size(); ++page)
    imageViews_[page]->setFrame(QRectF(width * static_cast<double>(page), 0, width, height));
  // Height 0 leaves nothing to scroll vertically. Three items at width 320 make five pages, 1600
  // across.
  scrollView_->setContentSize(QSizeF(width * static_cast<double>(imageViews_.size()), 0));
  scrollView_->setContentOffset(QPointF(0, 0));
  // Page 0 is the copy of the last item, so the first item is at one width. Each layout returns
  // here, whichever page was showing.
  if (imageViews_.size() > 1) scrollView_->setContentOffset(QPointF(width, 0));
  if (pageControl_) {
    pageControl_->setFrame(QRectF(0, 0, width, 3));
    pageControl_->setCenter(QPointF(width * 0.5, height * 0.9));
  }
}

void HVWheelImageView::restartTimer() {
  // The old timer goes first, so that repeated calls do not leave two of them stepping.
  stopTimer();
  if (items_.size() == 1) {
    scrollView_->setScrollEnabled(false);
    return;
  }
  scrollView_->setScrollEnabled(true);
  // The negated comparison also catches NaN; a zero, negative or non-finite interval means no
  // automatic steps, but dragging still works.
  if (!(timeInterval_ > 0) || !std::isfinite(timeInterval_)) return;
  // The run loop keeps the timer; the timer holds the carousel weakly, and the carousel's end
  // invalidates it.
  timer_ = rt::Timer::scheduled(
      timeInterval_, true, [weak = std::weak_ptr<View>(weak_from_this())](rt::Timer& timer) {
        const auto self = std::static_pointer_cast<HVWheelImageView>(weak.lock());
        if (!self) {
          timer.invalidate();
          return;
        }
        self->step();
      });
}

void HVWheelImageView::stopTimer() {
  // Dropping the pointer alone would not stop it, since the run loop holds the timer too.
  if (timer_) timer_->invalidate();
  timer_.reset();
}

bool HVWheelImageView::isTimerRunning() const {
  return timer_ && timer_->isValid();
}

void HVWheelImageView::step() {
  const double width = pageWidth();
  if (items_.empty() || width <= 0) return;
  const long count = static_cast<long>(items_.size());
  const long pages = static_cast<long>(imageViews_.size());
  const long current = pageControl_ ? pageControl_->currentPage() : 0;
  // On the last item, page 3 of 0 to 4 for three items, the view jumps to page 0. That shows the
  // same picture, so the animation to page 1 still runs forward.
  if (scrollView_->contentOffset().x() >= static_cast<double>(pages - 2) * width)
    scrollView_->setContentOffset(QPointF(0, 0));
  // Item i sits on page i + 1, so the next one is on current + 2: item 0 of three leads to page 2,
  // and item 2 wraps to page 1.
  const long target = current == count - 1 ? 1 : current + 2;
  ui::animate(kStepDuration, 0, ui::AnimationOptions::CurveEaseIn, [&] {
    scrollView_->setContentOffset(QPointF(static_cast<double>(target) * width, 0));
  });
}

void HVWheelImageView::scrollViewDidScroll(ui::ScrollView& scrollView) {
  const double width = pageWidth();
  if (width <= 0) return;
  const long pages = static_cast<long>(imageViews_.size());
  if (pages >= 3) {
    // With three items at width 320, reaching 1280 jumps to 320, and going below 0 jumps to 960.
    // Exactly 0 is left alone, because step starts its wrap from there.
    const double x = scrollView.contentOffset().x();
    if (x >= width * static_cast<double>(pages - 1)) {
      scrollView.setContentOffset(QPointF(width, 0));
    } else if (x < 0) {
      scrollView.setContentOffset(QPointF(width * static_cast<double>(pages - 2), 0));
    }
  }
  if (items_.empty() || !pageControl_) return;
  const long count = static_cast<long>(items_.size());
  // The offset is read again because the jump above may have changed it. Half a page is added so
  // the nearer page wins: 500 at width 320 gives 660 / 320 = 2.06, page 2.
  const long nearest = pageIndex((scrollView.contentOffset().x() + width / 2) / width);
  // The copies map to the items they show: of three items, page 4 gives item 0, and page 0 gives
  // −1, which becomes item 2.
  long current = nearest > count ? 0 : nearest - 1;
  if (current < 0) current = count - 1;
  pageControl_->setCurrentPage(static_cast<int>(current));
}

void HVWheelImageView::scrollViewWillBeginDragging(ui::ScrollView&) {
  // Keeps step from moving the pages under the finger.
  stopTimer();
}

void HVWheelImageView::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) {
  const double width = pageWidth();
  if (!willDecelerate && width > 0) {
    const long page = pageIndex((scrollView.contentOffset().x() + width) / width);
    scrollView.setContentOffset(QPointF(width * static_cast<double>(page), 0));
  }
  // Restarted even while the scroll is still slowing down, so the next step comes a full interval
  // after release.
  restartTimer();
}

void HVWheelImageView::tapped(ui::GestureRecognizer&) {
  const auto listener = delegate();
  const double width = pageWidth();
  if (!listener || items_.empty() || width <= 0) return;
  const long count = static_cast<long>(items_.size());
  const long pages = static_cast<long>(imageViews_.size());
  // The item is found from the scroll offset, not from where the finger landed; during a move, the
  // page at the left edge counts.
  const long page = pageIndex(scrollView_->contentOffset().x() / width);
  long index = page - 1;
  if (page == 0) {
    index = count - 1;
  } else if (page == pages - 1) {
    index = 0;
  }
  // An offset outside the pages yields an index outside the list, and the tap is then not
  // reported.
  if (index < 0 || index >= count) return;
  listener->wheelImageViewImageClickWithItem(*this, items_[static_cast<std::size_t>(index)], index);
}

void HVWheelImageView::showPlaceHolder(const gfx::Image& image) {
  // Removing the earlier one first keeps at most one placeholder; the new one is added last and so
  // covers the pages and the indicator.
  removePlaceHolder();
  placeHolder_ = ui::View::create<ui::ImageView>(image);
  placeHolder_->setFrame(bounds());
  addSubview(placeHolder_);
}

void HVWheelImageView::removePlaceHolder() {
  if (placeHolder_) placeHolder_->removeFromSuperview();
  placeHolder_.reset();
}
