/*
 * Creates the two refresh controls with their text styling and ends both for a list in a single
 * call. The caller's action is moved into the new control, and nothing is kept here between calls.
 */
#include "app/core/widgets/QVRefreshControls.h"

#include "app/core/QVTool.h"
#include "platform/graphics/font.h"
#include "platform/ui/containers/refresh_footer.h"
#include "platform/ui/containers/refresh_header.h"
#include "platform/ui/controls/label.h"

namespace QVRefreshControls {

std::shared_ptr<ui::RefreshHeader> header(std::function<void()> action) {
  auto header = ui::RefreshHeader::create(std::move(action));
  header->stateLabel()->setFont(gfx::Font::system(15));
  header->stateLabel()->setTextColor(QVTool::colorWithHexString(QStringLiteral("#999999")));
  header->lastUpdatedTimeLabel()->setFont(gfx::Font::system(14));
  header->lastUpdatedTimeLabel()->setTextColor(QVTool::redColor());
  return header;
}

std::shared_ptr<ui::RefreshFooter> footer(std::function<void()> action) {
  auto footer = ui::RefreshFooter::create(std::move(action));
  footer->stateLabel()->setTextColor(QVTool::colorWithHexString(QStringLiteral("#999999")));
  footer->setHidden(true);
  return footer;
}

void endRefreshing(ui::ScrollView& list) {
  // Either control may be absent: a list with just a header ends that one alone, so callers need
  // not know which of the two started the load.
  if (const auto header = ui::refreshHeader(list)) header->endRefreshing();
  if (const auto footer = ui::refreshFooter(list)) footer->endRefreshing();
}

}  // namespace QVRefreshControls
