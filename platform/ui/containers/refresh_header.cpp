/*
 * Turns a pull past the top of a scroll view into a refresh and shows its progress. Offset
 * callbacks during a drag switch between Idle and Pulling, and the end of the drag in Pulling
 * calls beginRefreshing(). Each state change then arrives in stateDidChange(), which sets the
 * arrow and spinner and moves the scroll view's top inset and offset together. Leaving Refreshing
 * also records the time shown in the second label.
 */
#include "platform/ui/containers/refresh_header.h"

#include <QPainter>
#include <QPainterPath>

#include "platform/graphics/font.h"
#include "platform/runtime/clock.h"
#include "platform/ui/controls/activity_indicator_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/view_animation.h"

namespace ui {

namespace {

constexpr double kArrowSide = 20;

// A down arrow that turns up while the header is Pulling.
class PullArrow : public View {
 public:
  void draw(QPainter& painter, const QRectF&) override {
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r = bounds();
    QPen pen(QColor(0x99, 0x99, 0x99), 1.8);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    const double cx = r.center().x();
    painter.drawLine(QPointF(cx, r.top() + 2), QPointF(cx, r.bottom() - 2));
    QPainterPath head;
    head.moveTo(cx - 5, r.bottom() - 7);
    head.lineTo(cx, r.bottom() - 2);
    head.lineTo(cx + 5, r.bottom() - 7);
    painter.drawPath(head);
  }
};

// Both times are made local before their dates are compared, so "today" follows the local
// midnight. A time from today reads like 今天 10:05, one from earlier this year gets month and day,
// and any other gets the year too.
QString lastUpdatedText(const std::optional<QDateTime>& time) {
  if (!time) return QStringLiteral("最后更新：无记录");
  const QDateTime now = rt::clock().wallTime().toLocalTime();
  const QDateTime local = time->toLocalTime();
  QString pattern;
  if (local.date() == now.date()) {
    pattern = QStringLiteral("今天 HH:mm");
  } else if (local.date().year() == now.date().year()) {
    pattern = QStringLiteral("MM-dd HH:mm");
  } else {
    pattern = QStringLiteral("yyyy-MM-dd HH:mm");
  }
  return QStringLiteral("最后更新：") + local.toString(pattern);
}

}  // namespace

std::shared_ptr<RefreshHeader> RefreshHeader::create(Action action) {
  return View::create<RefreshHeader>(std::move(action));
}

RefreshHeader::RefreshHeader(Action action) : RefreshControl(kHeight, std::move(action)) {}

RefreshHeader::~RefreshHeader() = default;

void RefreshHeader::initialize() {
  RefreshControl::initialize();
  setTitle(QStringLiteral("下拉可以刷新"), RefreshState::Idle);
  setTitle(QStringLiteral("松开立即刷新"), RefreshState::Pulling);
  setTitle(QStringLiteral("正在刷新数据中..."), RefreshState::Refreshing);
  timeLabel_ = View::create<Label>();
  timeLabel_->setFont(gfx::Font::bold(14));
  timeLabel_->setTextColor(QColor(0x66, 0x66, 0x66));
  timeLabel_->setTextAlignment(gfx::TextAlignment::Center);
  addSubview(timeLabel_);
  arrow_ = View::create<PullArrow>();
  addSubview(arrow_);
  spinner_ = View::create<ActivityIndicatorView>(ActivityIndicatorViewStyle::Gray);
  addSubview(spinner_);
  showLastUpdatedTime();
}

void RefreshHeader::showLastUpdatedTime() {
  timeLabel_->setText(lastUpdatedText(lastUpdated_));
}

void RefreshHeader::layoutSubviews() {
  RefreshControl::layoutSubviews();
  const QRectF area = bounds();
  const bool showsTime = !timeLabel_->isHidden();
  const double half = area.height() / 2;
  stateLabel()->setFrame(QRectF(0, 0, area.width(), showsTime ? half : area.height()));
  timeLabel_->setFrame(QRectF(0, half, area.width(), half));
  const double textWidth = std::max(stateLabel()->sizeThatFits(area.size()).width(),
                                    showsTime ? timeLabel_->sizeThatFits(area.size()).width() : 0);
  // Arrow and spinner share one centre, 20 points clear of the wider text: width 320 and text 140
  // give 160 - 70 - 20 - 10 = 60.
  const double glyphCentre = area.width() / 2 - textWidth / 2 - 20 - kArrowSide / 2;
  // Bounds and centre are set instead of the frame because the arrow may be rotated, and a frame
  // describes the box around the transformed view.
  arrow_->setBounds(QRectF(0, 0, kArrowSide, kArrowSide * 1.6));
  arrow_->setCenter(QPointF(glyphCentre, half));
  spinner_->setCenter(QPointF(glyphCentre, half));
}

void RefreshHeader::placeOnScrollView() {
  ScrollView* scroll = scrollView();
  if (!scroll) return;
  performWithoutAnimation(
      [&] { setFrame(QRectF(0, -kHeight, scroll->bounds().width(), kHeight)); });
  // Hiding the header during a refresh ends it, so that stateDidChange() takes the extra top inset
  // away again.
  if (isHidden() && isRefreshing()) endRefreshing();
}

void RefreshHeader::scrollViewContentOffsetDidChange(ScrollView& scroll) {
  // Without a finger dragging, the state stays put: content springing back after the lift cannot
  // turn Pulling into Idle.
  if (isHidden() || isRefreshing() || !scroll.isDragging()) return;
  // Distance past the original resting top: with inset 20 and offset -80 it is 60, above the 54
  // needed for Pulling.
  const double pulled = -(scroll.contentOffset().y() + originalInsets().top);
  if (state() == RefreshState::Idle && pulled > kHeight) {
    setState(RefreshState::Pulling);
  } else if (state() == RefreshState::Pulling && pulled <= kHeight) {
    setState(RefreshState::Idle);
  }
}

void RefreshHeader::scrollViewDraggingDidChange(ScrollView& scroll) {
  if (!scroll.isDragging() && state() == RefreshState::Pulling && !isHidden()) beginRefreshing();
}

void RefreshHeader::stateDidChange(RefreshState from) {
  const RefreshState now = state();
  arrow_->setHidden(now == RefreshState::Refreshing);
  if (now == RefreshState::Refreshing) {
    spinner_->startAnimating();
  } else {
    spinner_->stopAnimating();
  }
  const double turn = now == RefreshState::Pulling ? 3.14159265358979 : 0;
  animate(0.25, [&] { arrow_->setTransform(AffineTransform::makeRotation(turn)); });

  ScrollView* scroll = scrollView();
  if (!scroll) return;
  // Moving the offset runs observers and the delegate, which could drop the last reference to the
  // scroll view.
  const std::shared_ptr<View> keepScroll = scroll->shared_from_this();
  if (now == RefreshState::Refreshing) {
    animate(0.25, [&] {
      setExtraInset(kHeight);
      // With an original inset of 20 the offset becomes -74, the new resting top.
      // ScrollView::endDragging() reads the offset after this, so it finds nothing to bounce back.
      const double top = -(originalInsets().top + kHeight);
      scroll->setContentOffset(QPointF(scroll->contentOffset().x(), top));
    });
  } else if (from == RefreshState::Refreshing) {
    lastUpdated_ = rt::clock().wallTime();
    showLastUpdatedTime();
    animate(0.4, [&] {
      setExtraInset(0);
      const double top = -originalInsets().top;
      // Content still parked above the normal top moves down to it; a user who has scrolled
      // further into the list keeps their place.
      if (scroll->contentOffset().y() < top)
        scroll->setContentOffset(QPointF(scroll->contentOffset().x(), top));
    });
  }
}

void setRefreshHeader(ScrollView& scrollView, std::shared_ptr<RefreshHeader> header) {
  refresh_detail::replace(scrollView, std::move(header));
}

std::shared_ptr<RefreshHeader> refreshHeader(const ScrollView& scrollView) {
  return refresh_detail::find<RefreshHeader>(scrollView);
}

}  // namespace ui
