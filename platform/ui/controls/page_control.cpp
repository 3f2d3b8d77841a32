/*
 * Keeps a page number, draws it as a centred row of dots and moves it by one when a tracked touch
 * ends. current_ is the real page and displayed_ the one drawn as current; they part only while
 * display is deferred. Sizing, drawing and the tap test share the geometry of
 * sizeForNumberOfPages() and rectForPage().
 */
#include "platform/ui/controls/page_control.h"

#include <QPainter>
#include <algorithm>

#include "platform/graphics/color.h"
#include "platform/ui/views/touch.h"

namespace ui {

PageControl::PageControl(const QRectF& frame)
    : Control(frame), dotColor_(gfx::color::white(1, 0.2)), currentDotColor_(Qt::white) {}

PageControl::~PageControl() = default;

void PageControl::setNumberOfPages(int pages) {
  pages_ = std::max(pages, 0);
  // The inner max keeps the upper bound at 0 when there are no pages, as std::clamp needs low <=
  // high. Going from 5 pages to 3 moves page 4 to page 2.
  current_ = std::clamp(current_, 0, std::max(pages_ - 1, 0));
  displayed_ = std::clamp(displayed_, 0, std::max(pages_ - 1, 0));
  updateVisibility();
  invalidateIntrinsicContentSize();
  setNeedsDisplay();
}

void PageControl::setCurrentPage(int page) {
  current_ = std::clamp(page, 0, std::max(pages_ - 1, 0));
  // Setting the page from code updates the dots at once, even when deferring, and sends no
  // ValueChanged.
  displayed_ = current_;
  setNeedsDisplay();
}

void PageControl::setHidesForSinglePage(bool hides) {
  hidesForSinglePage_ = hides;
  updateVisibility();
}

void PageControl::setDefersCurrentPageDisplay(bool defers) {
  defers_ = defers;
}

void PageControl::updateCurrentPageDisplay() {
  displayed_ = current_;
  setNeedsDisplay();
}

void PageControl::setPageIndicatorTintColor(const QColor& color) {
  dotColor_ = color.isValid() ? color : gfx::color::white(1, 0.2);
  setNeedsDisplay();
}

void PageControl::setCurrentPageIndicatorTintColor(const QColor& color) {
  currentDotColor_ = color.isValid() ? color : QColor(Qt::white);
  setNeedsDisplay();
}

void PageControl::updateVisibility() {
  if (hidesForSinglePage_) setHidden(pages_ <= 1);
}

QSizeF PageControl::sizeForNumberOfPages(int pages) {
  if (pages <= 0) return {0, kHeight};
  // Gaps lie only between dots: 3 pages take 3 * 7 + 2 * 9 = 39.
  return {pages * kDotDiameter + (pages - 1) * kDotSpacing, kHeight};
}

QRectF PageControl::rectForPage(int page) const {
  if (page < 0 || page >= pages_) return {};
  const QRectF b = bounds();
  const double width = sizeForNumberOfPages(pages_).width();
  // In bounds 100 wide, 3 dots start at 30.5, 46.5 and 62.5.
  const double left = b.x() + (b.width() - width) / 2;
  return QRectF(left + page * (kDotDiameter + kDotSpacing), b.center().y() - kDotDiameter / 2,
                kDotDiameter, kDotDiameter);
}

QSizeF PageControl::sizeThatFits(const QSizeF& /*size*/) const {
  return sizeForNumberOfPages(pages_);
}

QSizeF PageControl::intrinsicContentSize() const {
  return sizeForNumberOfPages(pages_);
}

void PageControl::draw(QPainter& painter, const QRectF& /*rect*/) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  for (int page = 0; page < pages_; ++page) {
    painter.setBrush(page == displayed_ ? currentDotColor_ : dotColor_);
    painter.drawEllipse(rectForPage(page));
  }
  painter.restore();
}

void PageControl::endTrackingWithTouch(const Touch* touch, const Event* event) {
  // With one page or none there is nowhere to go, and the clamp below would have no valid range
  // for 0 pages.
  if (!touch || !isTouchInside() || pages_ <= 1) return;
  const double x = touch->locationInView(this).x();
  // The side is judged from the dot the user sees, but the step is taken from current_.
  const double middle = rectForPage(displayed_).center().x();
  const int next = std::clamp(x < middle ? current_ - 1 : current_ + 1, 0, pages_ - 1);
  // A tap past the first or last page changes nothing and sends no event.
  if (next == current_) return;
  current_ = next;
  if (!defers_) displayed_ = current_;
  setNeedsDisplay();
  // Sent last, so actions read the new page and may call updateCurrentPageDisplay() themselves.
  sendActionsForControlEvents(ControlEvent::ValueChanged, event);
}

}  // namespace ui
