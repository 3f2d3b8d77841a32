#pragma once

#include <QColor>
#include <memory>
#include <vector>

#include "platform/ui/views/view.h"

// The carousel's page indicator: one bar per page, 5 points wide and 5 apart, centred in the
// control and as tall as it; the current bar opaque, the others at alpha 0.6.
class HVPageControl : public ui::View {
 public:
  using ui::View::View;

  int numberOfPages() const { return static_cast<int>(pageViews_.size()); }
  // Exactly that many indicators (none for a count below 1), replacing the earlier ones.
  void setNumberOfPages(int pages);
  int currentPage() const { return currentPage_; }
  void setCurrentPage(int page);
  QColor pageIndicatorTintColor() const { return tintColor_; }
  // Colours every indicator and sets each to alpha 0.6.
  void setPageIndicatorTintColor(const QColor& color);
  const std::vector<std::shared_ptr<ui::View>>& pageViews() const { return pageViews_; }

  // Overridden from ui::View:
  void layoutSubviews() override;

 private:
  std::vector<std::shared_ptr<ui::View>> pageViews_;
  int currentPage_ = 0;
  QColor tintColor_;
};
