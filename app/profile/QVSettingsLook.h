#pragma once

#include <memory>

namespace ui {
class TableView;
class TableViewCell;
class View;
}  // namespace ui

// The look the settings and push-settings pages share: a "#f5f5f5" page with a clear table
// without separators of its own, 10-point section headers (a "#f5f5f5" strip with a 0.5-point
// "#cccccc" line at y 9.5), and rows of 48 points, each with its own 0.5-point "#cccccc" line
// at y 47.5.
namespace QVSettingsLook {

constexpr double kRowHeight = 48;
constexpr double kSectionHeaderHeight = 10;

// Sets the page's background and puts a table of that look filling it; answers the table.
std::shared_ptr<ui::TableView> addTable(ui::View& page);
// A section header across the screen width.
std::shared_ptr<ui::View> sectionHeader();
// The row's line from `left` to the right edge of the screen, made once per cell and moved on
// reuse.
void setRowLine(ui::TableViewCell& cell, double left);

}  // namespace QVSettingsLook
