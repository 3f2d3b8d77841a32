/*
 * Places two list screens side by side in a horizontal pager and keeps it in step with the
 * segmented control in the navigation bar. A change of the control scrolls the pager through
 * changeSelected(); the end of a swipe writes the page back to the control. Segment order and page
 * order are the same, followees first and fans second, and both directions rely on that.
 */
#include "app/community/QVFriendsViewController.h"

#include "app/base/UIViewControllerPush.h"
#include "app/community/QVCommunityPager.h"
#include "app/community/QVFansListViewController.h"
#include "app/community/QVFollowListViewController.h"
#include "app/community/QVMasterHandViewController.h"
#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "platform/graphics/image.h"
#include "platform/runtime/device.h"
#include "platform/ui/controllers/bar_item.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/segmented_control.h"

namespace {

// The bar's bottom: the pages are as high as the screen under it.
constexpr double kBarBottom = 64;

}  // namespace

QVFriendsViewController::QVFriendsViewController() = default;

QVFriendsViewController::~QVFriendsViewController() {
  // The pager is shared and may outlive this screen, so its link back is cut.
  if (scrollView_) scrollView_->setDelegate({});
}

void QVFriendsViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  // Comes first because scrollViewDidEndDecelerating() uses the control without a null test, and
  // the pager gets its delegate in addSubView().
  customSegmentedControl();
  addSubView();
}

void QVFriendsViewController::customSegmentedControl() {
  const double width = rt::Device::current().screenSize().width();
  // The control's width grows with the screen from 202 at 320 points; at 375 it is 375 / 320 *
  // 202, about 236.7.
  segmentedControl_ = QVCommunityPager::titleControl(
      {QStringLiteral(" 我的关注 "), QStringLiteral(" 我的粉丝 ")}, width / 320 * 202);
  QVBind::control(*segmentedControl_, ui::ControlEvent::ValueChanged, this,
                  &QVFriendsViewController::changeSelected);
  navigationItem()->setTitleView(segmentedControl_);
  view()->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#eeeeee")));
  navigationItem()->setRightBarButtonItem(ui::BarButtonItem::withImage(
      gfx::Image::named(QStringLiteral("qv_add_friend.png")), ui::BarButtonItem::Style::Plain,
      QVBind::block<ui::BarButtonItem&>(this, &QVFriendsViewController::gotoRankList)));
}

void QVFriendsViewController::addSubView() {
  const QSizeF screen = rt::Device::current().screenSize();
  scrollView_ = QVCommunityPager::pager();
  scrollView_->setFrame(QRectF(QPointF(0, 0), screen));
  // Two pages wide and one page high: a 375 × 667 screen gives 750 × 603.
  scrollView_->setContentSize(QSizeF(2 * screen.width(), screen.height() - kBarBottom));
  // Requires the screen to be held by a shared_ptr by the time its view loads.
  scrollView_->setDelegate(std::dynamic_pointer_cast<QVFriendsViewController>(shared_from_this()));
  view()->addSubview(scrollView_);
  addChildViewController();
}

void QVFriendsViewController::addChildViewController() {
  const QSizeF screen = rt::Device::current().screenSize();
  const QSizeF page(screen.width(), screen.height() - kBarBottom);
  followListVC_ = ui::ViewController::create<QVFollowListViewController>();
  fansListVC_ = ui::ViewController::create<QVFansListViewController>();
  // The order here sets each list's position: on a 375-point screen followees start at 0 and fans
  // at 375.
  const std::shared_ptr<ui::ViewController> lists[] = {followListVC_, fansListVC_};
  double left = 0;
  for (const auto& list : lists) {
    // The qualified name is needed: this class's own addChildViewController() without parameters
    // hides the inherited one.
    ui::ViewController::addChildViewController(list);
    list->view()->setFrame(QRectF(QPointF(left, 0), page));
    scrollView_->addSubview(list->view());
    list->didMoveToParentViewController(this);
    left += page.width();
  }
}

void QVFriendsViewController::changeSelected() {
  QVCommunityPager::showPage(*scrollView_, segmentedControl_->selectedSegmentIndex());
}

void QVFriendsViewController::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  // Brings the control in line with the page where the swipe came to rest, the reverse of
  // changeSelected().
  segmentedControl_->setSelectedSegmentIndex(QVCommunityPager::restingPage(scrollView));
}

void QVFriendsViewController::gotoRankList() {
  UIViewControllerPush::push(*this, ui::ViewController::create<QVMasterHandViewController>(), true);
}
