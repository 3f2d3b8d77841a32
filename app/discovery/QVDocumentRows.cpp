/*
 * Draws row hairlines as thin child views with fixed frames, measured from the screen's width at
 * the moment of the call, and opens documents. Each call adds one more view, so a row's lines
 * belong where its cell is created, not where it is refilled.
 */
#include "app/discovery/QVDocumentRows.h"

#include "app/base/UIViewControllerPush.h"
#include "app/core/QVTool.h"
#include "app/discovery/QVExplainDetailViewController.h"
#include "platform/runtime/device.h"
#include "platform/ui/containers/table_view_cell.h"

namespace QVDocumentRows {

namespace {

constexpr double kLine = 0.5;

void addLine(ui::TableViewCell& cell, const QRectF& frame, const QString& color) {
  auto line = ui::View::create<ui::View>(frame);
  line->setBackgroundColor(QVTool::colorWithHexString(color));
  cell.contentView()->addSubview(line);
}

}  // namespace

void addBottomLine(ui::TableViewCell& cell, double left, const QString& color) {
  const double width = rt::Device::current().screenSize().width();
  // The 48 repeats the lists' kRowHeight and must change with it.
  addLine(cell, QRectF(left, 48 - kLine, width - left, kLine), color);
}

void addTopLine(ui::TableViewCell& cell, const QString& color) {
  addLine(cell, QRectF(0, 0, rt::Device::current().screenSize().width(), kLine), color);
}

void openDocument(ui::ViewController& list, const QString& title, const QString& address) {
  // Title and address go in before the push, because the page reads its address once, when its
  // view loads.
  auto detail = ui::ViewController::create<QVExplainDetailViewController>();
  detail->setTitle(title);
  detail->setDetailUrl(address);
  UIViewControllerPush::push(list, detail, true);
}

}  // namespace QVDocumentRows
