/*
 * Builds the title view of a task section from a button, whose content inset moves the title in
 * from the left by an amount picked from the screen's height.
 */
#include "app/rewards/QVTaskSectionHeader.h"

#include "app/rewards/QVRewardsScreenHeight.h"
#include "platform/graphics/font.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"

namespace QVTaskSectionHeader {

double leftInsetForScreenHeight(double height) {
  // Exact matches, not ranges: 667 gives 13.5, while 700 falls through to 0.
  if (height == 480 || height == 568 || height == 667) return 13.5;
  if (height == 736) return 19.5;
  return 0;
}

std::shared_ptr<ui::Button> headerWithTitle(const QString& title) {
  auto header = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  header->setTitle(title, ui::ControlState::Normal);
  header->setTitleColor(QColor(91, 91, 91), ui::ControlState::Normal);
  header->titleLabel()->setFont(gfx::Font::system(15));
  header->setBackgroundColor(Qt::transparent);
  // The left inset sets the title's distance from the edge because the content is aligned left.
  header->setContentHorizontalAlignment(ui::ControlContentHorizontalAlignment::Left);
  header->setContentEdgeInsets(
      ui::EdgeInsets{0, leftInsetForScreenHeight(QVRewardsScreenHeight::current()), 0, 0});
  return header;
}

}  // namespace QVTaskSectionHeader
