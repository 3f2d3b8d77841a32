/*
 * Shows two rank lists as the pages of one pager and keeps a segmented control in step with it.
 * viewDidLoad() makes the control, then the pager, then the lists, which addLists() places inside
 * the pager. A tap on a segment moves the pager through changeSelected(), and a swipe moves the
 * control through scrollViewDidEndDecelerating(). The control's index is the one record of which
 * list is current, so selectedList() works only once the control and both lists exist.
 */
#include "app/community/QVMasterHandViewController.h"

#include "app/base/UIViewControllerPush.h"
#include "app/community/QVCommunityPager.h"
#include "app/community/QVRankTableViewController.h"
#include "app/community/QVUserSearchViewController.h"
#include "app/core/GoogleAnalyticsManager.h"
#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "app/core/widgets/UIBarButtonItemExtension.h"
#include "platform/runtime/device.h"
#include "platform/ui/controllers/bar_item.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/segmented_control.h"
#include "platform/ui/views/constraint.h"

namespace {

// The bar's bottom: the pager starts under it.
constexpr double kBarBottom = 64;

QSizeF screenSize() {
  return rt::Device::current().screenSize();
}

}  // namespace

QVMasterHandViewController::QVMasterHandViewController() = default;
// The pager is handed out as a shared pointer and may outlive this screen, so its delegate is
// cleared here. It is null when viewDidLoad() never ran.
QVMasterHandViewController::~QVMasterHandViewController() {
  if (scrollView_) scrollView_->setDelegate({});
}

void QVMasterHandViewController::viewDidLoad() {
  QVViewController::viewDidLoad();
  view()->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#eeeeee")));
  navigationItem()->setTitleView(customNavigationTitleView());
  navigationItem()->setBackBarButtonItem(
      ui::BarButtonItem::withTitle(QString(), ui::BarButtonItem::Style::Plain));
  navigationItem()->setRightBarButtonItem(UIBarButtonItemExtension::barButtonItemWithImageName(
      QStringLiteral("search_nav"), QString(), this, &QVMasterHandViewController::gotoSearchUser));
  addPager();
  addLists();
}

std::shared_ptr<ui::SegmentedControl> QVMasterHandViewController::customNavigationTitleView() {
  if (segmentedControl_) return segmentedControl_;
  // The width grows with the screen: 202 on a screen 320 wide, about 236.7 on one 375 wide. The
  // early return above also keeps changeSelected() from being bound twice.
  segmentedControl_ =
      QVCommunityPager::titleControl({QStringLiteral(" 收益高手 "), QStringLiteral(" 常胜高手 ")},
                                     screenSize().width() / 320 * 202);
  QVBind::control(*segmentedControl_, ui::ControlEvent::ValueChanged, this,
                  &QVMasterHandViewController::changeSelected);
  return segmentedControl_;
}

void QVMasterHandViewController::addPager() {
  const QSizeF screen = screenSize();
  scrollView_ = QVCommunityPager::pager();
  // shared_from_this() needs a shared pointer that already owns the screen, so this cannot move
  // into the constructor.
  scrollView_->setDelegate(
      std::dynamic_pointer_cast<QVMasterHandViewController>(shared_from_this()));
  // Two pages wide and as high as the area under the bar: a 375 by 667 screen gives 750 by 603.
  scrollView_->setContentSize(QSizeF(2 * screen.width(), screen.height() - kBarBottom));
  view()->addSubview(scrollView_);
  scrollView_->makeConstraints([](ui::ConstraintMaker& make) {
    make.edges().equalTo(0).insets(ui::EdgeInsets{kBarBottom, 0, 0, 0});
  });
}

void QVMasterHandViewController::addLists() {
  const QSizeF page(screenSize().width(), screenSize().height() - kBarBottom);
  const auto self = std::dynamic_pointer_cast<ui::ViewController>(shared_from_this());
  const auto nothing = [] {};
  newPromotionViewController_ =
      ui::ViewController::create<QVRankTableViewController>(0, self, nothing);
  everVictoriousViewController_ =
      ui::ViewController::create<QVRankTableViewController>(1, self, nothing);
  // Each list starts where the one before it ends, at 0 and 375 on a screen 375 wide, so the order
  // in the braces must match the order of the segments.
  double left = 0;
  for (const auto& list : {newPromotionViewController_, everVictoriousViewController_}) {
    scrollView_->addSubview(list->view());
    addChildViewController(list);
    list->view()->setFrame(QRectF(QPointF(left, 0), page));
    list->didMoveToParentViewController(this);
    left += page.width();
  }
}

QVRankTableViewController& QVMasterHandViewController::selectedList() const {
  return segmentedControl_->selectedSegmentIndex() == 0 ? *newPromotionViewController_
                                                        : *everVictoriousViewController_;
}

void QVMasterHandViewController::viewWillAppear(bool animated) {
  QVViewController::viewWillAppear(animated);
  selectedList().reloadData();
  GoogleAnalyticsManager::creatGoogleAnalyticsScreenWith(selectedList().screenName());
}

void QVMasterHandViewController::changeSelected() {
  QVCommunityPager::showPage(*scrollView_, segmentedControl_->selectedSegmentIndex());
  selectedList().reloadData();
  GoogleAnalyticsManager::creatGoogleAnalyticsScreenWith(selectedList().screenName());
}

void QVMasterHandViewController::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  // A swipe that falls back to the page it started from changes nothing and is not logged again.
  const int page = QVCommunityPager::restingPage(scrollView);
  if (page == segmentedControl_->selectedSegmentIndex()) return;
  segmentedControl_->setSelectedSegmentIndex(page);
  GoogleAnalyticsManager::creatGoogleAnalyticsScreenWith(selectedList().screenName());
}

void QVMasterHandViewController::gotoSearchUser() {
  UIViewControllerPush::push(*this, ui::ViewController::create<QVUserSearchViewController>(), true);
}
