/*
 * Keeps a row of bars in step with a page count and marks the current page by opacity. A new count
 * rebuilds the bars, while a new page only changes their alpha. Setting the tint dims the current
 * bar too, so the current page has to be set after it.
 */
#include "app/discovery/HVPageControl.h"

#include <algorithm>

namespace {

constexpr double kBarWidth = 5;
constexpr double kBarGap = 5;
constexpr double kDimmedAlpha = 0.6;

}  // namespace

void HVPageControl::setNumberOfPages(int pages) {
  for (const auto& bar : pageViews_)
    bar->removeFromSuperview();
  pageViews_.clear();
  for (int i = 0; i < std::max(pages, 0); ++i) {
    auto bar = ui::View::create<ui::View>();
    bar->setBackgroundColor(tintColor_);
    bar->setAlpha(i == currentPage_ ? 1.0 : kDimmedAlpha);
    addSubview(bar);
    pageViews_.push_back(std::move(bar));
  }
  setNeedsLayout();
}

void HVPageControl::setCurrentPage(int page) {
  // Kept for bars built later; a page outside the present range leaves all of them dimmed.
  currentPage_ = page;
  for (std::size_t i = 0; i < pageViews_.size(); ++i)
    pageViews_[i]->setAlpha(static_cast<int>(i) == page ? 1.0 : kDimmedAlpha);
}

void HVPageControl::setPageIndicatorTintColor(const QColor& color) {
  tintColor_ = color;
  for (const auto& bar : pageViews_) {
    bar->setBackgroundColor(color);
    bar->setAlpha(kDimmedAlpha);
  }
}

void HVPageControl::layoutSubviews() {
  const double count = static_cast<double>(pageViews_.size());
  // Three bars span 15 + 10 = 25 points, so in a width of 100 the first starts at 37.5.
  const double span = kBarWidth * count + kBarGap * (count - 1);
  const double left = (bounds().width() - span) / 2;
  for (std::size_t i = 0; i < pageViews_.size(); ++i) {
    pageViews_[i]->setFrame(QRectF(left + (kBarWidth + kBarGap) * static_cast<double>(i), 0,
                                   kBarWidth, bounds().height()));
  }
}
