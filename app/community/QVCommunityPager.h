#pragma once

#include <QSizeF>
#include <QStringList>
#include <memory>

namespace ui {
class ScrollView;
class SegmentedControl;
}  // namespace ui

// The two-page screens of the community (the masters screen, the friends screen): a segmented
// control as the bar's title and a sideways pager of screen-wide pages under it.
namespace QVCommunityPager {

// The bar's title control: the titles on a clear ground, white tint and white titles in system
// 14 (the selected one red on white), `width` × 31, the first selected.
std::shared_ptr<ui::SegmentedControl> titleControl(const QStringList& titles, double width);
// A pager of screen-wide pages: paging on, no bouncing, locked to one direction at a time, no
// horizontal indicator, "#eeeeee".
std::shared_ptr<ui::ScrollView> pager();
// The page the pager rests on: its horizontal offset over the screen's width, truncated.
int restingPage(const ui::ScrollView& pager);
// Moves the pager to `page` without animation, keeping its vertical offset.
void showPage(ui::ScrollView& pager, int page);

}  // namespace QVCommunityPager
