/*
 * Keeps a strip just past the end of the scroll view's content and turns scrolling or a tap into
 * beginRefreshing(). A content-size callback moves the strip, while offset and dragging callbacks
 * lead to loadIfInView(), which checks state and position. The state is what prevents a second
 * load: loading starts from Idle alone, so it must return to Idle before the next one.
 */
#include "platform/ui/containers/refresh_footer.h"

#include "platform/ui/controls/activity_indicator_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/view_animation.h"

namespace ui {

std::shared_ptr<RefreshFooter> RefreshFooter::create(Action action) {
  return View::create<RefreshFooter>(std::move(action));
}

RefreshFooter::RefreshFooter(Action action) : RefreshControl(kHeight, std::move(action)) {}

RefreshFooter::~RefreshFooter() = default;

void RefreshFooter::initialize() {
  RefreshControl::initialize();
  setTitle(QStringLiteral("点击或上拉加载更多"), RefreshState::Idle);
  setTitle(QStringLiteral("正在加载更多的数据..."), RefreshState::Refreshing);
  setTitle(QStringLiteral("已经全部加载完毕"), RefreshState::NoMoreData);
  spinner_ = View::create<ActivityIndicatorView>(ActivityIndicatorViewStyle::Gray);
  addSubview(spinner_);
}

void RefreshFooter::endRefreshingWithNoMoreData() {
  setState(RefreshState::NoMoreData);
}

void RefreshFooter::resetNoMoreData() {
  if (state() == RefreshState::NoMoreData) setState(RefreshState::Idle);
}

void RefreshFooter::layoutSubviews() {
  RefreshControl::layoutSubviews();
  const QRectF area = bounds();
  stateLabel()->setFrame(area);
  const double textWidth = stateLabel()->sizeThatFits(area.size()).width();
  // Sets the spinner 25 points left of the text as if the text were centred: width 320 and text
  // 120 give 160 - 60 - 25 = 75.
  spinner_->setCenter(QPointF(area.width() / 2 - textWidth / 2 - 25, area.height() / 2));
}

void RefreshFooter::placeOnScrollView() {
  ScrollView* scroll = scrollView();
  if (!scroll) return;
  performWithoutAnimation([&] {
    setFrame(QRectF(0, scroll->contentSize().height(), scroll->bounds().width(), kHeight));
  });
  // A hidden footer passes 0, which gives back the room it took at the bottom.
  setExtraInset(isHidden() ? 0 : kHeight);
}

void RefreshFooter::stateDidChange(RefreshState) {
  if (state() == RefreshState::Refreshing) {
    spinner_->startAnimating();
  } else {
    spinner_->stopAnimating();
  }
}

void RefreshFooter::loadIfInView(ScrollView& scroll) {
  if (!automatic_ || isHidden() || state() != RefreshState::Idle) return;
  // Only a scroll towards the end loads: pulling the content down (a short list whose footer
  // is always in view) does not.
  if (scroll.contentOffset().y() <= -originalInsets().top) return;
  // The inset this control added is left out. With content 1000, bounds height 600 and no original
  // insets, the strip ends at 1044, so loading starts at offset 444, which is also the furthest
  // resting offset.
  const double visibleBottom =
      scroll.contentOffset().y() + scroll.bounds().height() - originalInsets().bottom;
  if (visibleBottom >= frame().bottom()) beginRefreshing();
}

void RefreshFooter::scrollViewContentOffsetDidChange(ScrollView& scroll) {
  // Only the user's scrolling loads: a reload or an offset set by code does not.
  if (scroll.isDragging() || scroll.isDecelerating()) loadIfInView(scroll);
}

void RefreshFooter::scrollViewContentSizeDidChange(ScrollView&) {
  placeOnScrollView();
}

void RefreshFooter::scrollViewDraggingDidChange(ScrollView& scroll) {
  // The lift gives one more check, for a drag that ends without a further offset change.
  if (!scroll.isDragging()) loadIfInView(scroll);
}

void RefreshFooter::touchesEnded(const TouchSet&, const Event&) {
  // A tap ignores automatic_, but NoMoreData still blocks it.
  if (!isHidden() && state() == RefreshState::Idle) beginRefreshing();
}

void setRefreshFooter(ScrollView& scrollView, std::shared_ptr<RefreshFooter> footer) {
  refresh_detail::replace(scrollView, std::move(footer));
}

std::shared_ptr<RefreshFooter> refreshFooter(const ScrollView& scrollView) {
  return refresh_detail::find<RefreshFooter>(scrollView);
}

}  // namespace ui
