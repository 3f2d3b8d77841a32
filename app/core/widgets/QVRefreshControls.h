#pragma once

#include <functional>
#include <memory>

namespace ui {
class RefreshFooter;
class RefreshHeader;
class ScrollView;
}  // namespace ui

// The pull-down header and load-more footer of the app's lists, in the app's look: the
// header's state text in system 15 "#999999" and its time in system 14 app red; the footer's
// state text "#999999", hidden until a page says more remain.
namespace QVRefreshControls {

std::shared_ptr<ui::RefreshHeader> header(std::function<void()> action);
std::shared_ptr<ui::RefreshFooter> footer(std::function<void()> action);
// Ends the refreshing of the list's header and footer.
void endRefreshing(ui::ScrollView& list);

}  // namespace QVRefreshControls
