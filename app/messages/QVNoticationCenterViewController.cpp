/*
 * Sets a three-segment control above a horizontal scroll view whose content is three screens wide,
 * and keeps the two in step. Choosing a segment runs changeSelected, which moves the offset to
 * that page and, for the second and third, builds the controller on first use before reloading it.
 * The end of a scroll goes the other way: the offset picks the segment, then the same
 * changeSelected runs. Page frames, content size and offsets all derive from the screen width, so
 * they must change together.
 */
#include "app/messages/QVNoticationCenterViewController.h"

#include <cmath>

#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "app/messages/QVMessageListViewController.h"
#include "app/messages/QVMessageViewController.h"
#include "app/messages/QVSystemMessageListViewController.h"
#include "platform/graphics/font.h"
#include "platform/runtime/device.h"
#include "platform/ui/controls/segmented_control.h"
#include "platform/ui/views/constraint.h"

namespace {

// The segmented control ends at y = 79 + 32 = 111, so the pages start 5 points below it. The same
// value is taken off the screen height for the content size and the page frames.
constexpr double kPagesTop = 116;

QSizeF screenSize() {
  return rt::Device::current().screenSize();
}

}  // namespace

QVNoticationCenterViewController::QVNoticationCenterViewController() = default;

QVNoticationCenterViewController::~QVNoticationCenterViewController() = default;

void QVNoticationCenterViewController::viewDidLoad() {
  QVViewController::viewDidLoad();
  view()->setBackgroundColor(Qt::white);
  const QSizeF screen = screenSize();

  segmentedControl_ = ui::View::create<ui::SegmentedControl>(
      QStringList{QStringLiteral("交易消息"), QStringLiteral("我的私信"),
                  QStringLiteral("系统公告")},
      QRectF(15, 79, screen.width() - 30, 32));
  segmentedControl_->setBackgroundColor(Qt::transparent);
  gfx::TextAttributes normal;
  normal.foregroundColor = QVTool::colorWithHexString(QStringLiteral("#df301b"));
  normal.font = gfx::Font::system(14);
  segmentedControl_->setTitleTextAttributes(normal, ui::ControlState::Normal);
  // The titles carry a white shadow, which is what shows of the selected title on the red
  // segment; text here has no shadows, so the selected title is white.
  gfx::TextAttributes selected = normal;
  selected.foregroundColor = Qt::white;
  segmentedControl_->setTitleTextAttributes(selected, ui::ControlState::Selected);
  segmentedControl_->setTintColor(QVTool::redColor());
  QVBind::control(*segmentedControl_, ui::ControlEvent::ValueChanged, this,
                  &QVNoticationCenterViewController::changeSelected);
  segmentedControl_->setSelectedSegmentIndex(0);
  view()->addSubview(segmentedControl_);

  scrollView_ = ui::View::create<ui::ScrollView>();
  scrollView_->setScrollEnabled(false);
  // shared_from_this needs a controller already owned by a shared_ptr, so this step cannot move
  // into the constructor.
  scrollView_->setDelegate(
      std::static_pointer_cast<QVNoticationCenterViewController>(shared_from_this()));
  scrollView_->setPagingEnabled(true);
  scrollView_->setDirectionalLockEnabled(true);
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setBackgroundColor(Qt::transparent);
  view()->addSubview(scrollView_);
  scrollView_->makeConstraints([](ui::ConstraintMaker& make) {
    make.top().equalTo(kPagesTop);
    make.left().right().bottom().equalTo(0);
  });
  scrollView_->setContentSize(QSizeF(3 * screen.width(), screen.height() - kPagesTop));

  // addPage puts the page's view into scrollView_, so the scroll view has to exist by this point.
  messageVC_ = ui::ViewController::create<QVMessageViewController>();
  addPage(messageVC_, 0);
}

// The index fixes the horizontal place: on a screen 375 points wide, index 2 gives a frame from x
// = 750 to 1125, the last third of the content.
void QVNoticationCenterViewController::addPage(const std::shared_ptr<ui::ViewController>& page,
                                               int index) {
  const QSizeF screen = screenSize();
  addChildViewController(page);
  page->view()->setFrame(
      QRectF(index * screen.width(), 0, screen.width(), screen.height() - kPagesTop));
  scrollView_->addSubview(page->view());
  page->didMoveToParentViewController(this);
}

void QVNoticationCenterViewController::changeSelected() {
  const int index = segmentedControl_->selectedSegmentIndex();
  // Jumps without animation and keeps the vertical offset.
  scrollView_->setContentOffset(
      QPointF(screenSize().width() * index, scrollView_->contentOffset().y()), false);
  if (index == 1) {
    if (!messageListVC_) {
      messageListVC_ = ui::ViewController::create<QVMessageListViewController>();
      addPage(messageListVC_, 1);
    }
    // Reached on the first choice as well as on later ones, so it must come after the block that
    // creates the controller.
    messageListVC_->reloadView();
  } else if (index == 2) {
    if (!systemMessageVC_) {
      systemMessageVC_ = ui::ViewController::create<QVSystemMessageListViewController>();
      addPage(systemMessageVC_, 2);
    }
    systemMessageVC_->reloadView();
  }
}

void QVNoticationCenterViewController::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  const double width = screenSize().width();
  // Guards the division below: a zero width would give infinity or NaN, and casting either to int
  // is undefined.
  if (width <= 0) return;
  // Rounding down means a page counts only once its left edge is reached: at width 375, x = 750
  // gives index 2 and x = 749 gives 1.
  segmentedControl_->setSelectedSegmentIndex(
      static_cast<int>(std::floor(scrollView.contentOffset().x() / width)));
  changeSelected();
}
