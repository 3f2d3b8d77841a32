/*
 * Makes the shared table, section header and row line from one set of colours and heights. A page
 * calls addTable once, then asks for a header per section and calls setRowLine for each cell it
 * hands out. Headers are new on every call, while a row line stays with its cell and is found
 * again by tag.
 */
#include "app/profile/QVSettingsLook.h"

#include "app/core/QVTool.h"
#include "platform/runtime/device.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/containers/table_view_cell.h"
#include "platform/ui/views/constraint.h"
#include "platform/ui/views/view.h"

namespace QVSettingsLook {

namespace {

// Has to differ from the tags pages use inside their cells, such as the settings title's 1, or
// setRowLine would move that view instead.
constexpr int kRowLineTag = 4747;

QColor lineColor() {
  return QVTool::colorWithHexString(QStringLiteral("#cccccc"));
}

QColor pageColor() {
  return QVTool::colorWithHexString(QStringLiteral("#f5f5f5"));
}

double screenWidth() {
  return rt::Device::current().screenSize().width();
}

}  // namespace

std::shared_ptr<ui::TableView> addTable(ui::View& page) {
  page.setBackgroundColor(pageColor());
  auto table = ui::View::create<ui::TableView>(QRectF(), ui::TableViewStyle::Plain);
  table->setBackgroundColor(Qt::transparent);
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->setTableFooterView(ui::View::create<ui::View>());
  table->setRowHeight(kRowHeight);
  table->setSectionHeaderHeight(kSectionHeaderHeight);
  page.addSubview(table);
  // The table is already in the page here, as its edges are tied to those of its superview.
  table->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalTo(0); });
  return table;
}

std::shared_ptr<ui::View> sectionHeader() {
  const double width = screenWidth();
  auto header = ui::View::create<ui::View>(QRectF(0, 0, width, kSectionHeaderHeight));
  header->setBackgroundColor(pageColor());
  // 9.5 + 0.5 = 10, so the line sits on the header's bottom edge; it must follow
  // kSectionHeaderHeight.
  auto line = ui::View::create<ui::View>(QRectF(0, 9.5, width, 0.5));
  line->setBackgroundColor(lineColor());
  header->addSubview(line);
  return header;
}

void setRowLine(ui::TableViewCell& cell, double left) {
  std::shared_ptr<ui::View> line = cell.viewWithTag(kRowLineTag);
  if (!line) {
    line = ui::View::create<ui::View>();
    line->setTag(kRowLineTag);
    line->setBackgroundColor(lineColor());
    cell.addSubview(line);
  }
  // 47.5 + 0.5 = 48, the bottom of a kRowHeight row. On a screen 375 wide, a left of 15 gives a
  // width of 360.
  line->setFrame(QRectF(left, 47.5, screenWidth() - left, 0.5));
}

}  // namespace QVSettingsLook
