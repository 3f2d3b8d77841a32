#pragma once

#include <QColor>

#include "platform/ui/controls/control.h"

namespace ui {

// A row of dots, one per page, the current page's dot brighter. A tap left of the current
// dot goes one page back, right of it one page on, and sends ValueChanged. With
// defersCurrentPageDisplay the dots keep showing the old page until updateCurrentPageDisplay.
class PageControl : public Control {
 public:
  static constexpr double kDotDiameter = 7;
  static constexpr double kDotSpacing = 9;
  static constexpr double kHeight = 37;

  explicit PageControl(const QRectF& frame = {});
  ~PageControl() override;

  int numberOfPages() const { return pages_; }
  // Negative counts are 0; the current page stays within the pages.
  void setNumberOfPages(int pages);
  int currentPage() const { return current_; }
  void setCurrentPage(int page);
  bool hidesForSinglePage() const { return hidesForSinglePage_; }
  void setHidesForSinglePage(bool hides);
  bool defersCurrentPageDisplay() const { return defers_; }
  void setDefersCurrentPageDisplay(bool defers);
  void updateCurrentPageDisplay();
  // The page whose dot is drawn as current.
  int displayedPage() const { return displayed_; }

  QColor pageIndicatorTintColor() const { return dotColor_; }
  void setPageIndicatorTintColor(const QColor& color);
  QColor currentPageIndicatorTintColor() const { return currentDotColor_; }
  void setCurrentPageIndicatorTintColor(const QColor& color);

  static QSizeF sizeForNumberOfPages(int pages);
  // The dot of a page in bounds space (null out of range).
  QRectF rectForPage(int page) const;

  QSizeF sizeThatFits(const QSizeF& size) const override;
  QSizeF intrinsicContentSize() const override;
  void draw(QPainter& painter, const QRectF& rect) override;

 protected:
  bool overridesSingleTapRecognizers() const override { return true; }
  void endTrackingWithTouch(const Touch* touch, const Event* event) override;

 private:
  void updateVisibility();

  QColor dotColor_;
  QColor currentDotColor_;
  int pages_ = 0;
  int current_ = 0;
  int displayed_ = 0;
  bool hidesForSinglePage_ = false;
  bool defers_ = false;
};

}  // namespace ui
