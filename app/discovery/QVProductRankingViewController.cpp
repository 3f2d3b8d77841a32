/*
 * Keeps a two-segment title and a horizontal pager in step, where each page is the view of one
 * child list controller. Choosing a segment moves the scroll offset, and a swipe that comes to
 * rest sets the segment; both then reload the selected list. The segment index is the one record
 * of which list is selected. The scroll view must be built before the children, because they are
 * placed inside it.
 */
#include "app/discovery/QVProductRankingViewController.h"

#include <cmath>

#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "app/discovery/QVRankProductViewController.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/runtime/device.h"
#include "platform/ui/controllers/bar_item.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/segmented_control.h"

namespace {

constexpr double kBarHeight = 64;
constexpr int kAlertTag = 100;

QSizeF screenSize() {
  return rt::Device::current().screenSize();
}

}  // namespace

QVProductRankingViewController::~QVProductRankingViewController() = default;

void QVProductRankingViewController::viewDidLoad() {
  QVViewController::viewDidLoad();
  view()->setBackgroundColor(Qt::white);
  navigationItem()->setTitleView(customNavigationTitleView());
  navigationItem()->setRightBarButtonItem(ui::BarButtonItem::withImage(
      gfx::Image::named(QStringLiteral("qv_faqs_icon")), ui::BarButtonItem::Style::Plain,
      [this](ui::BarButtonItem&) { showPromptView(); }, weak_from_this()));
  addSubView();
  addChildViewController();
}

void QVProductRankingViewController::viewWillAppear(bool animated) {
  QVViewController::viewWillAppear(animated);
  // The lists are not loaded when they are built, so this call starts the first load as well as
  // the later ones.
  reloadSelectedList();
}

// Other methods call this just to read or set the index, so it builds the control once and then
// returns the same one.
std::shared_ptr<ui::SegmentedControl> QVProductRankingViewController::customNavigationTitleView() {
  if (!segmentedControl_) {
    segmentedControl_ = ui::View::create<ui::SegmentedControl>(
        QStringList{QStringLiteral(" 涨幅榜 "), QStringLiteral(" 跌幅榜 ")});
    segmentedControl_->setBackgroundColor(Qt::transparent);
    segmentedControl_->setTintColor(Qt::white);
    gfx::TextAttributes titles;
    titles.foregroundColor = QColor(Qt::white);
    titles.font = gfx::Font::system(14);
    segmentedControl_->setTitleTextAttributes(titles, ui::ControlState::Normal);
    // The selected title shows the red bar through the white segment.
    gfx::TextAttributes selected = titles;
    selected.foregroundColor = QVTool::redColor();
    segmentedControl_->setTitleTextAttributes(selected, ui::ControlState::Selected);
    segmentedControl_->sizeToFit();
    QVBind::control(*segmentedControl_, ui::ControlEvent::ValueChanged, this,
                    &QVProductRankingViewController::changeSelected);
    // The pager starts at offset 0, so the first segment is selected to match it.
    segmentedControl_->setSelectedSegmentIndex(0);
  }
  return segmentedControl_;
}

void QVProductRankingViewController::addSubView() {
  if (scrollView_) return;
  const QSizeF screen = screenSize();
  setAutomaticallyAdjustsScrollViewInsets(false);
  scrollView_ = ui::View::create<ui::ScrollView>(
      QRectF(0, kBarHeight, screen.width(), screen.height() - kBarHeight));
  scrollView_->setBackgroundColor(Qt::white);
  scrollView_->setScrollEnabled(true);
  scrollView_->setBounces(false);
  scrollView_->setPagingEnabled(true);
  scrollView_->setDirectionalLockEnabled(true);
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setDelegate(
      std::static_pointer_cast<QVProductRankingViewController>(shared_from_this()));
  // Two screens wide for the two pages. The height of 0 leaves the pager nothing to scroll
  // vertically, so vertical drags are left to the lists.
  scrollView_->setContentSize(QSizeF(2 * screen.width(), 0));
  view()->addSubview(scrollView_);
}

void QVProductRankingViewController::addChildViewController() {
  const QSizeF screen = screenSize();
  const auto place = [this, &screen](const std::shared_ptr<QVRankProductViewController>& list,
                                     double x) {
    scrollView_->addSubview(list->view());
    // The qualified name is needed: this class's own addChildViewController, which takes no
    // arguments, hides the inherited one.
    ui::ViewController::addChildViewController(list);
    // On a 375 by 667 screen both pages are 603 high, one at x 0 and the other at x 375.
    list->view()->setFrame(QRectF(x, 0, screen.width(), screen.height() - kBarHeight));
  };
  if (!riseVC_) {
    riseVC_ = ui::ViewController::create<QVRankProductViewController>();
    // The parent is passed as a weak pointer because this controller already owns the list; a
    // strong one back would keep both alive forever.
    riseVC_->setParentController(weak_from_this());
    // Sets which ranking the list requests and makes it build its table, without which its
    // reloadData would do nothing.
    riseVC_->setRankType(0);
    place(riseVC_, 0);
  }
  if (!fallVC_) {
    fallVC_ = ui::ViewController::create<QVRankProductViewController>();
    fallVC_->setRankType(1);
    fallVC_->setParentController(weak_from_this());
    place(fallVC_, screen.width());
  }
}

void QVProductRankingViewController::reloadSelectedList() {
  const auto& list = customNavigationTitleView()->selectedSegmentIndex() == 0 ? riseVC_ : fallVC_;
  // The list is null until addChildViewController has run; a call before that is ignored.
  if (list) list->reloadData();
}

void QVProductRankingViewController::changeSelected() {
  const int index = customNavigationTitleView()->selectedSegmentIndex();
  // The title is made before the scroll view, so the control can exist while there is nothing to
  // scroll yet.
  if (scrollView_) {
    scrollView_->setContentOffset(
        QPointF(screenSize().width() * index, scrollView_->contentOffset().y()));
  }
  reloadSelectedList();
}

void QVProductRankingViewController::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  const double width = screenSize().width();
  // Without a positive width no page can be worked out, so the selection stays as it is.
  if (width <= 0) return;
  // Whole pages scrolled, limited to the two segments: at width 375 an offset of 374 gives 0 and
  // 375 gives 1. A negative offset gives 0, and anything beyond the second page still gives 1.
  const double page = std::trunc(scrollView.contentOffset().x() / width);
  const int index = std::isfinite(page) && page >= 1 ? 1 : 0;
  customNavigationTitleView()->setSelectedSegmentIndex(index);
  reloadSelectedList();
}

void QVProductRankingViewController::showPromptView() {
  if (alertView_ && alertView_->isVisible()) alertView_->dismissWithClickedButtonIndex(0, false);
  alertView_.reset();
  alertView_ = ui::AlertView::create(
      QString(), QStringLiteral("（该品种）杠杆收益 = 幅度 * 杠杆"),
      std::static_pointer_cast<QVProductRankingViewController>(shared_from_this()),
      QStringLiteral("确认"));
  alertView_->setTag(kAlertTag);
  alertView_->show();
}
