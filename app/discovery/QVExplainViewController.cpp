/*
 * Turns the fixed document table into rows: viewDidLoad copies each document's title and full
 * address into two lists, and the table then asks this controller for cells, heights and the
 * header. A tap hands the title and address of the same index to the detail page. The table is the
 * root view itself, which is why the controller keeps no separate pointer to it.
 */
#include "app/discovery/QVExplainViewController.h"

#include "app/core/QVTool.h"
#include "app/discovery/QVDocumentRows.h"
#include "app/discovery/QVWebDocuments.h"
#include "platform/graphics/font.h"
#include "platform/runtime/device.h"
#include "platform/ui/controls/label.h"

namespace {

constexpr char kCellIdentifier[] = "explainCellID";

}  // namespace

void QVExplainViewController::loadView() {
  setView(ui::View::create<ui::TableView>(QRectF(), ui::TableViewStyle::Plain));
}

std::shared_ptr<ui::TableView> QVExplainViewController::tableView() {
  // The result is null if the root view is ever something other than a table.
  return std::dynamic_pointer_cast<ui::TableView>(view());
}

void QVExplainViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  // Both lists grow together, so one row index serves both. The loop appends, and so relies on
  // viewDidLoad running once.
  for (const QVWebDocuments::Document& document : QVWebDocuments::explainDocuments()) {
    titleArray_.push_back(QString::fromUtf8(document.title));
    urlArr_.push_back(QVWebDocuments::documentUrl(QString::fromLatin1(document.path)).toString());
  }
  const auto table = tableView();
  table->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#f5f5f5")));
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->setTableFooterView(ui::View::create<ui::View>());
  // shared_from_this() needs a controller already owned by a shared_ptr, which rules out doing
  // this in a constructor.
  const auto self = std::static_pointer_cast<QVExplainViewController>(shared_from_this());
  table->setDataSource(self);
  table->setDelegate(self);
}

int QVExplainViewController::numberOfRowsInSection(ui::TableView&, int) {
  return static_cast<int>(titleArray_.size());
}

std::shared_ptr<ui::TableViewCell> QVExplainViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& path) {
  const QString identifier = QString::fromLatin1(kCellIdentifier);
  auto cell = tableView.dequeueReusableCellWithIdentifier(identifier);
  // What is set in this branch stays with the cell when it is reused; the line is added here
  // because a second call would lay another view over it. The text below is set again for each
  // row.
  if (!cell) {
    cell = ui::View::create<ui::TableViewCell>(ui::TableViewCellStyle::Default, identifier);
    cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    QVDocumentRows::addBottomLine(*cell, path.row == 2 ? 0 : 15, QStringLiteral("#cccccc"));
  }
  if (path.row >= 0 && path.row < titleArray_.size()) {
    const auto title = cell->textLabel();
    title->setText(titleArray_[path.row]);
    title->setFont(gfx::Font::system(15));
    title->setTextColor(QVTool::colorWithHexString(QStringLiteral("#333333")));
  }
  return cell;
}

double QVExplainViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return kRowHeight;
}

double QVExplainViewController::heightForHeaderInSection(ui::TableView&, int) {
  return kHeaderHeight;
}

std::shared_ptr<ui::View> QVExplainViewController::viewForHeaderInSection(ui::TableView&, int) {
  const double width = rt::Device::current().screenSize().width();
  auto header = ui::View::create<ui::View>(QRectF(0, 0, width, kHeaderHeight));
  header->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#f5f5f5")));
  // The line fills the header's last half point, 9.5 + 0.5 = kHeaderHeight, and so forms the top
  // border of the first row.
  auto line = ui::View::create<ui::View>(QRectF(0, 9.5, width, 0.5));
  line->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#cccccc")));
  header->addSubview(line);
  return header;
}

void QVExplainViewController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                      const ui::IndexPath& path) {
  // Deselecting comes before the range check, so the highlight goes away whatever the row.
  tableView.deselectRowAtIndexPath(path, true);
  if (path.row < 0 || path.row >= titleArray_.size()) return;
  QVDocumentRows::openDocument(*this, titleArray_[path.row], urlArr_[path.row]);
}
