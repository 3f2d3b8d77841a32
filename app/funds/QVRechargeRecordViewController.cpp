/*
 * Shows deposit or withdrawal records as four filtered lists side by side under a segment bar.
 * setRecordType builds the screen, and the bar and the lists are created on first use, reading
 * recordType_ just then. The type must therefore be set before any of them is asked for, and their
 * titles and filters stay as first made. A segment tap moves the pager's offset, while the pager's
 * scroll callbacks pass the offset back to the bar, which keeps the two in step.
 */
#include "app/funds/QVRechargeRecordViewController.h"

#include "app/api/QVDeposit.h"
#include "app/api/QVWithdraw.h"
#include "app/core/widgets/GSCustomSegmentView.h"
#include "app/funds/QVDepositRecordViewController.h"
#include "app/funds/QVRecordType.h"
#include "platform/runtime/device.h"
#include "platform/ui/controllers/bar_item.h"
#include "platform/ui/controllers/navigation_item.h"

namespace {

// Has to match the length of pages_, the segment titles and both filter tables.
constexpr int kPages = 4;

}  // namespace

QVRechargeRecordViewController::QVRechargeRecordViewController() = default;
QVRechargeRecordViewController::~QVRechargeRecordViewController() = default;

double QVRechargeRecordViewController::screenWidth() const {
  return rt::Device::current().screenSize().width();
}

void QVRechargeRecordViewController::setRecordType(qint64 recordType) {
  recordType_ = recordType;
  layoutSubViews();
}

void QVRechargeRecordViewController::layoutSubViews() {
  // As in UIKit, this item labels the back button of a screen pushed on top of this one, here with
  // no text.
  navigationItem()->setBackBarButtonItem(
      ui::BarButtonItem::withTitle(QString(), ui::BarButtonItem::Style::Plain));
  navigationItem()->setTitle(recordType_ != QVRecordType::Deposits ? QStringLiteral("取款记录")
                                                                   : QStringLiteral("充值记录"));
  view()->setBackgroundColor(Qt::white);
  const QSizeF screen = rt::Device::current().screenSize();
  const auto segment = segmentView();
  segment->setFrame(QRectF(0, kSegmentTop, screen.width(), kSegmentHeight));
  view()->addSubview(segment);
  const auto pager = baseScrollView();
  // The pager takes what is left below the bar: 64 + 44 = 108, so 559 points on a screen 667 high.
  const double pagerTop = kSegmentTop + kSegmentHeight;
  pager->setFrame(QRectF(0, pagerTop, screen.width(), screen.height() - pagerTop));
  // Four screens wide, with no height to scroll: at a width of 375 the content is 1500 wide and
  // the pages start at 0, 375, 750 and 1125.
  pager->setContentSize(QSizeF(kPages * screen.width(), 0));
  view()->addSubview(pager);
  for (int index = 0; index < kPages; ++index) {
    const auto list = page(index);
    // The list joins as a child before its view is added and is told of the move afterwards, the
    // order UIKit's containment expects.
    addChildViewController(list);
    list->view()->setFrame(
        QRectF(index * screen.width(), 0, screen.width(), screen.height() - pagerTop));
    pager->addSubview(list->view());
    list->didMoveToParentViewController(this);
  }
}

std::shared_ptr<GSCustomSegmentView> QVRechargeRecordViewController::segmentView() {
  if (!segmentView_) {
    const bool deposits = recordType_ == QVRecordType::Deposits;
    segmentView_ = GSCustomSegmentView::initWithItem(
        {QStringLiteral("全部"), deposits ? QStringLiteral("待支付") : QStringLiteral("待收款"),
         QStringLiteral("进行中"), QStringLiteral("成功")});
    segmentView_->setBackgroundColor(Qt::transparent);
    // The controller owns the bar and the bar owns this block, so a strong capture would keep both
    // alive for good.
    segmentView_->setSelectBlock([weak = weak_from_this()](long index) {
      const auto self = std::static_pointer_cast<QVRechargeRecordViewController>(weak.lock());
      if (!self) return;
      const auto pager = self->baseScrollView();
      // Segment 2 at a width of 375 goes to x = 750; the vertical offset is left as it is.
      pager->setContentOffset(QPointF(index * self->screenWidth(), pager->contentOffset().y()));
    });
  }
  return segmentView_;
}

std::shared_ptr<ui::ScrollView> QVRechargeRecordViewController::baseScrollView() {
  if (!baseScrollView_) {
    baseScrollView_ = ui::View::create<ui::ScrollView>();
    baseScrollView_->setBounces(false);
    baseScrollView_->setPagingEnabled(true);
    baseScrollView_->setDirectionalLockEnabled(true);
    baseScrollView_->setShowsHorizontalScrollIndicator(false);
    baseScrollView_->setBackgroundColor(Qt::white);
    baseScrollView_->setDelegate(
        std::static_pointer_cast<QVRechargeRecordViewController>(shared_from_this()));
  }
  return baseScrollView_;
}

// Creates the list on first request and returns the same one afterwards; an index outside 0 to 3
// gives null.
std::shared_ptr<QVDepositRecordViewController> QVRechargeRecordViewController::page(int index) {
  if (index < 0 || index >= kPages) return nullptr;
  auto& page = pages_[static_cast<std::size_t>(index)];
  if (!page) {
    const bool deposits = recordType_ == QVRecordType::Deposits;
    // Entry n filters the page under segment n, so both tables must keep the order of the titles;
    // 0 stands for all records.
    static constexpr qint64 kDepositFilters[] = {
        0, QVDepositStatus::Unpaid, QVDepositStatus::InProgress, QVDepositStatus::Succeeded};
    static constexpr qint64 kWithdrawFilters[] = {
        0, QVWithdrawStatus::Submitted, QVWithdrawStatus::UnderReview, QVWithdrawStatus::Succeeded};
    page = ui::ViewController::create<QVDepositRecordViewController>();
    // The first request leaves on a later pass of the main loop, after the filter is set.
    page->setRecordType(recordType_);
    page->setType(deposits ? kDepositFilters[index] : kWithdrawFilters[index]);
  }
  return page;
}

void QVRechargeRecordViewController::viewWillAppear(bool animated) {
  QVViewController::viewWillAppear(animated);
  for (const auto& page : pages_)
    if (page) page->reloadRecords();
}

void QVRechargeRecordViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  // Compares with the field, since calling baseScrollView() would create a pager just for the
  // check.
  if (&scrollView != baseScrollView_.get()) return;
  // Called throughout the movement, so the bar also gets positions between pages, such as 187.5
  // half way to the second page at a width of 375.
  segmentView()->changeTitleLabelWithContentOffset(scrollView.contentOffset());
}

// Runs once a swipe has come to rest; with paging on, the offset is then that of a whole page.
void QVRechargeRecordViewController::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  if (&scrollView != baseScrollView_.get()) return;
  segmentView()->changeTitleLabelColorWithContentOffset(scrollView.contentOffset());
}
