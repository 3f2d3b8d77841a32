#pragma once

// What the market tab and the stocks page require of each page they host. Whenever a
// container passes a reload or a scroll-to-top on, it first clears isShowing on all its pages
// and sets it on the page resting on screen; a page posts the back-to-top notifications only
// while it is set.
class QVMarketPage {
 public:
  virtual ~QVMarketPage() = default;

  // Reloads the page's list from its first page and jumps to its top.
  virtual void reloadData() = 0;
  // Scrolls the page's list to its top, animated.
  virtual void scrollToTop() = 0;

  bool isShowing() const { return showing_; }
  void setShowing(bool showing) { showing_ = showing; }

 private:
  bool showing_ = false;
};
