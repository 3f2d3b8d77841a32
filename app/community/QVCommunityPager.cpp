/*
 * Builds the two controls of a paged screen and converts between the pager's horizontal offset and
 * a page index. Both conversions take the device's current screen width as the page width, so the
 * pages have to be laid out exactly that wide. The two controls are not connected to each other
 * here.
 */
#include "app/community/QVCommunityPager.h"

#include <cmath>

#include "app/core/QVTool.h"
#include "platform/graphics/font.h"
#include "platform/runtime/device.h"
#include "platform/ui/containers/scroll_view.h"
#include "platform/ui/controls/segmented_control.h"

namespace QVCommunityPager {
namespace {

double screenWidth() {
  return rt::Device::current().screenSize().width();
}

}  // namespace

std::shared_ptr<ui::SegmentedControl> titleControl(const QStringList& titles, double width) {
  auto control = ui::View::create<ui::SegmentedControl>(titles, QRectF(0, 0, width, 31));
  control->setBackgroundColor(Qt::transparent);
  control->setTintColor(Qt::white);
  gfx::TextAttributes normal;
  normal.foregroundColor = QColor(Qt::white);
  normal.font = gfx::Font::system(14);
  control->setTitleTextAttributes(normal, ui::ControlState::Normal);
  // The selected title stands on the white tint in the bar's red.
  gfx::TextAttributes selected;
  selected.foregroundColor = QVTool::redColor();
  control->setTitleTextAttributes(selected, ui::ControlState::Selected);
  control->setSelectedSegmentIndex(0);
  return control;
}

std::shared_ptr<ui::ScrollView> pager() {
  auto pager = ui::View::create<ui::ScrollView>();
  pager->setPagingEnabled(true);
  pager->setBounces(false);
  pager->setDirectionalLockEnabled(true);
  pager->setShowsHorizontalScrollIndicator(false);
  pager->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#eeeeee")));
  return pager;
}

int restingPage(const ui::ScrollView& pager) {
  const double page = pager.contentOffset().x() / screenWidth();
  // On a screen 375 wide an offset of 562.5 gives 1.5 and so page 1. The range is tested before
  // the cast, since a value an int can't hold must not be converted; a negative or non-finite
  // quotient answers page 0.
  return std::isfinite(page) && page >= 0 && page < 1e6 ? static_cast<int>(page) : 0;
}

// The page is not clamped, so callers pass one that exists.
void showPage(ui::ScrollView& pager, int page) {
  pager.setContentOffset(QPointF(screenWidth() * page, pager.contentOffset().y()));
}

}  // namespace QVCommunityPager
