/*
 * Stacks fixed header views over a horizontal pager of four lists and sends each reload or scroll
 * request to the list the pager rests on. viewDidLoad fixes the order of the setup, since the
 * later steps use the views and pages made earlier. The pager's content offset is the only record
 * of the current page: a title tap writes it, showingViewController reads it back, and
 * scrollViewDidScroll turns it into the title strip's position.
 */
#include "app/market/QVMarketStockViewController.h"

#include "app/api/QVProductTool.h"
#include "app/api/QVProducts.h"
#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "app/base/UIViewControllerPush.h"
#include "app/core/QVAppNotifications.h"
#include "app/core/QVBind.h"
#include "app/market/QVMarketListPages.h"
#include "app/market/QVMarketSectionHeadView.h"
#include "app/market/QVMarketStockHeadView.h"
#include "app/market/QVMarketStockView.h"
#include "platform/runtime/device.h"
#include "platform/ui/controls/button.h"

QVMarketStockViewController::QVMarketStockViewController() = default;
QVMarketStockViewController::~QVMarketStockViewController() = default;

void QVMarketStockViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  configView();
  configNote();
  addChildViewControllers();
  layoutChildViewControllers();
}

// Frames are absolute and each starts where the one above ends: 44, then 44 + 85 = 129, then 129 +
// 10 = 139, then 139 + 39 = 178 for the pager. A changed height must be carried through the frames
// below it.
void QVMarketStockViewController::configView() {
  const QSizeF screen = rt::Device::current().screenSize();
  const double w = screen.width();
  view()->setBackgroundColor(Qt::white);

  stockView_ = ui::View::create<QVMarketStockView>();
  stockView_->setFrame(QRectF(0, 0, w, 44));
  stockView_->setDidSelect(
      QVBind::block<ui::Button&>(this, &QVMarketStockViewController::titleButtonClick));
  view()->addSubview(stockView_);

  stockHeadView_ = ui::View::create<QVMarketStockHeadView>();
  stockHeadView_->setFrame(QRectF(0, 44, w, 85));
  stockHeadView_->setDidClick(QVBind::block<const std::shared_ptr<QVProduct>&>(
      this, &QVMarketStockViewController::buttonDidClick));
  view()->addSubview(stockHeadView_);

  const auto gap = ui::View::create<ui::View>(QRectF(0, 129, w, 10));
  gap->setBackgroundColor(QColor(245, 245, 245));
  view()->addSubview(gap);

  const auto columns = ui::View::create<QVMarketSectionHeadView>();
  columns->setFrame(QRectF(0, 139, w, 39));
  view()->addSubview(columns);

  setAutomaticallyAdjustsScrollViewInsets(false);
  scrollView_ = ui::View::create<ui::ScrollView>(QRectF(0, 178, w, screen.height() - 242));
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setShowsVerticalScrollIndicator(false);
  scrollView_->setPagingEnabled(true);
  scrollView_->setBounces(false);
  // shared_from_this needs this object to be held by a shared_ptr already, so this setup cannot
  // move into the constructor.
  scrollView_->setDelegate(
      std::dynamic_pointer_cast<QVMarketStockViewController>(shared_from_this()));
  view()->addSubview(scrollView_);
}

void QVMarketStockViewController::configNote() {
  // Bound after configView, so stockHeadView_ exists for the answer, and before the pages are
  // created, so a reload they announce while loading is not missed.
  QVBind::notification(QVNotes::StockListReloadData, this,
                       &QVMarketStockViewController::reloadProductHead);
}

void QVMarketStockViewController::addChildViewControllers() {
  // The order sets each page's index, which must agree with the title button tags.
  const std::shared_ptr<QVMarketListViewController> pages[] = {
      ui::ViewController::create<QVMarketStockAViewController>(),
      ui::ViewController::create<QVMarketStockHKViewController>(),
      ui::ViewController::create<QVMarketStockUSAViewController>(),
      ui::ViewController::create<QVMarketStockIndexViewController>(),
  };
  for (const auto& page : pages) {
    scrollView_->addSubview(page->view());
    addChildViewController(page);
    pages_.push_back(page);
  }
}

void QVMarketStockViewController::layoutChildViewControllers() {
  const double w = rt::Device::current().screenSize().width();
  const double h = scrollView_->bounds().height();
  scrollView_->setContentSize(QSizeF(w * static_cast<double>(pages_.size()), 0));
  for (std::size_t i = 0; i < pages_.size(); ++i)
    pages_[i]->view()->setFrame(QRectF(static_cast<double>(i) * w, 0, w, h));
}

void QVMarketStockViewController::reloadProductHead() {
  kit_.request(Load::Head)
      .send(
          QVProductTool::productsHeadWithSuccess,
          [this](int, const net::HeaderFields&, std::shared_ptr<QVProducts> products) {
            if (products) stockHeadView_->setProducts(std::move(products));
          },
          nullptr, nullptr);
}

// Clears every flag before looking, so at most one list is marked. At a width of 375 an offset of
// 750 gives index 2, the US list, while 760 matches no page and returns null.
std::shared_ptr<QVMarketListViewController> QVMarketStockViewController::showingViewController() {
  for (const auto& page : pages_)
    page->setShowing(false);
  // The pager is null until configView has run, so a request that comes before the view loads ends
  // here.
  if (!scrollView_) return nullptr;
  const double w = rt::Device::current().screenSize().width();
  const double x = scrollView_->contentOffset().x();
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    if (x == static_cast<double>(i) * w) {
      pages_[i]->setShowing(true);
      return pages_[i];
    }
  }
  return nullptr;
}

void QVMarketStockViewController::reloadData() {
  if (const auto page = showingViewController()) page->reloadData();
}

void QVMarketStockViewController::scrollToTop() {
  if (const auto page = showingViewController()) page->scrollToTop();
}

void QVMarketStockViewController::titleButtonClick(ui::Button& button) {
  const double w = rt::Device::current().screenSize().width();
  // The offset must be set first, because reloadData finds its list by reading it back. A tag of
  // kFirstTag + 3 at a width of 375 moves to 1125.
  scrollView_->setContentOffset(QPointF((button.tag() - QVMarketStockView::kFirstTag) * w, 0));
  reloadData();
}

void QVMarketStockViewController::buttonDidClick(const std::shared_ptr<QVProduct>& product) {
  QVScreenValues values;
  values.product = product;
  UIViewControllerPush::push(
      *this, QVScreens::shared().make(QVScreenNames::kMarketDetialViewController, values), true);
}

void QVMarketStockViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  const double w = rt::Device::current().screenSize().width();
  // The divisor is the width of all four pages, so they rest at 0, 0.25, 0.5 and 0.75; the last
  // one does not reach 1.
  stockView_->slidingBottomViewToRatio(scrollView.contentOffset().x() / (4 * w));
}

void QVMarketStockViewController::scrollViewDidEndDecelerating(ui::ScrollView&) {
  reloadData();
}

void QVMarketStockViewController::scrollViewDidEndScrollingAnimation(ui::ScrollView&) {
  reloadData();
}
