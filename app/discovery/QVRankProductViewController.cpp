/*
 * Shows one ranking as a table filled through its refresh header. setRankType comes first, since
 * it stores the type to request and builds the table. From then on reloadData starts the header,
 * the header calls refreshView, and the reply reaches showProducts, which either reloads the table
 * or puts a hint in its place. Rows and taps both read productArray_. A tap pushes the detail
 * screen from the parent controller, because this list is only one page inside it.
 */
#include "app/discovery/QVRankProductViewController.h"

#include "app/api/QVProduct.h"
#include "app/api/QVProductTool.h"
#include "app/api/QVProducts.h"
#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "app/base/QVSizeScale.h"
#include "app/base/UIViewControllerPush.h"
#include "app/core/QVBind.h"
#include "app/core/QVHUD.h"
#include "app/core/QVTool.h"
#include "app/core/widgets/QVRefreshControls.h"
#include "app/discovery/QVRankProductCell.h"
#include "platform/graphics/font.h"
#include "platform/runtime/device.h"
#include "platform/ui/containers/refresh_header.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/constraint.h"

namespace {

// The column captions over the rows: "品种" from the left, "现价/幅度" centred, "杠杆收益" at
// the right, over a bottom line.
std::shared_ptr<ui::View> sectionHeader(double width) {
  auto header =
      ui::View::create<ui::View>(QRectF(0, 0, width, QVRankProductViewController::kHeaderHeight));
  header->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#f3f8fe")));
  const auto caption = [&header](const QString& text) {
    auto label = ui::View::create<ui::Label>();
    label->setTextColor(QVTool::colorWithHexString(QStringLiteral("#333333")));
    // The size is taken first because the centres below are worked out from the finished caption
    // width.
    const QSizeF size = QVTool::formatFontSize(*label, text, 16);
    label->setFrame(QRectF(QPointF(), size));
    header->addSubview(label);
    return label;
  };
  const double middle = QVRankProductViewController::kHeaderHeight / 2;
  auto product = caption(QStringLiteral("品种"));
  // Adding half the width puts the left edge at 50 whatever the text: a caption 32 wide is centred
  // at 66.
  product->setCenter(QPointF(50 + product->frame().width() / 2, middle));
  auto price = caption(QStringLiteral("现价/幅度"));
  price->setCenter(QPointF(width / 2, middle));
  auto profit = caption(QStringLiteral("杠杆收益"));
  // Keeps the right edge 31 from the end: at width 375 a caption 64 wide is centred at 312 and
  // ends at 344.
  profit->setCenter(QPointF(width - 31 - profit->frame().width() / 2, middle));

  // The position is a fixed number, not derived from kHeaderHeight, so a change of header height
  // has to be carried over here.
  auto line = ui::View::create<ui::Label>(QRectF(0, 38.5, width, 0.5));
  line->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#eeeeee")));
  header->addSubview(line);
  return header;
}

}  // namespace

QVRankProductViewController::~QVRankProductViewController() = default;

void QVRankProductViewController::viewDidLoad() {
  QVViewController::viewDidLoad();
  view()->setBackgroundColor(Qt::white);
  productArray_.clear();
  // Row heights are multiplied by this, so it must be set before the table asks for them.
  scale_ = QVSizeScale();
}

void QVRankProductViewController::setRankType(long rankType) {
  rankType_ = rankType;
  // Only builds or redraws the table; the new type takes effect with the next request.
  creatTableView();
}

void QVRankProductViewController::creatTableView() {
  // Can be called repeatedly: an existing table is just reloaded, and one dropped after an empty
  // result is built anew with its own refresh header.
  if (!tableView_) {
    setAutomaticallyAdjustsScrollViewInsets(false);
    tableView_ = ui::View::create<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
    tableView_->setBackgroundColor(Qt::white);
    const auto self = std::static_pointer_cast<QVRankProductViewController>(shared_from_this());
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    // An empty footer keeps a plain table from drawing separator lines for blank rows below the
    // last product.
    tableView_->setTableFooterView(ui::View::create<ui::View>());
    view()->addSubview(tableView_);
    tableView_->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalTo(0); });
    addRefreshView();
  }
  tableView_->reloadData();
}

void QVRankProductViewController::addRefreshView() {
  ui::setRefreshHeader(*tableView_, QVRefreshControls::header(QVBind::block(
                                        this, &QVRankProductViewController::refreshView)));
}

void QVRankProductViewController::reloadData() {
  // The load is started through the table's header, so without a table there is nothing to start
  // and no request is made.
  if (!tableView_) return;
  if (const auto header = ui::refreshHeader(*tableView_)) header->beginRefreshing();
}

void QVRankProductViewController::refreshView() {
  getData();
}

void QVRankProductViewController::getData() {
  // Success and failure both dismiss the HUD, but only success touches the products, so a failed
  // load keeps the rows on screen. The closing callback checks the table because showProducts
  // drops it when the list is empty.
  kit_.request(Load::Ranking)
      .send(
          QVProductTool::productsRankingListWithType, rankType_,
          [this](int, const net::HeaderFields&, std::shared_ptr<QVProducts> result) {
            QVHUD::dismiss();
            showProducts(result);
          },
          [](int, const net::HeaderFields*, std::shared_ptr<QVError>, const net::Error&) {
            QVHUD::dismiss();
          },
          [this] {
            if (tableView_) QVRefreshControls::endRefreshing(*tableView_);
          });
}

void QVRankProductViewController::showProducts(const std::shared_ptr<QVProducts>& result) {
  // A null result counts as an empty list. The array is replaced before the table is touched,
  // because creatTableView reloads from it at once.
  productArray_ = result ? result->products : std::vector<std::shared_ptr<QVProduct>>();
  if (!productArray_.empty()) {
    if (hintLabel_) hintLabel_->removeFromSuperview();
    hintLabel_.reset();
    creatTableView();
    return;
  }
  // The parent view holds the table too, so it has to be removed there; resetting the pointer
  // alone would leave it on screen.
  if (tableView_) tableView_->removeFromSuperview();
  tableView_.reset();
  addNofansHint();
}

void QVRankProductViewController::addNofansHint() {
  // A second empty result finds the label already there and adds no other on top of it.
  if (hintLabel_) return;
  hintLabel_ = ui::View::create<ui::Label>();
  hintLabel_->setText(QStringLiteral("暂时没有数据!"));
  hintLabel_->setTextAlignment(gfx::TextAlignment::Center);
  hintLabel_->setTextColor(QColor(0x8e, 0x8e, 0x93));
  view()->addSubview(hintLabel_);
  hintLabel_->makeConstraints([](ui::ConstraintMaker& make) {
    make.size().equalTo(QSizeF(200, 44));
    make.center().equalTo(0);
  });
}

int QVRankProductViewController::numberOfRowsInSection(ui::TableView&, int) {
  return static_cast<int>(productArray_.size());
}

std::shared_ptr<ui::TableViewCell> QVRankProductViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& path) {
  const QString identifier = QString::fromLatin1(QVRankProductCell::kReuseIdentifier);
  // The cast gives null both when no cell is waiting for reuse and when one of another type comes
  // back; either way a new cell is made.
  auto cell = std::dynamic_pointer_cast<QVRankProductCell>(
      tableView.dequeueReusableCellWithIdentifier(identifier));
  if (!cell)
    cell = ui::View::create<QVRankProductCell>(ui::TableViewCellStyle::Default, identifier);
  // A row outside the array or a null entry is not filled, but a cell is still returned for the
  // table to show.
  if (path.row >= 0 && path.row < static_cast<int>(productArray_.size())) {
    if (const auto& product = productArray_[static_cast<std::size_t>(path.row)])
      cell->fillCellWithProduct(*product);
  }
  return cell;
}

double QVRankProductViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  // Uses the same layout scale as the lengths inside the cell, so the row grows along with its
  // contents.
  return kRowHeight * scale_;
}

double QVRankProductViewController::heightForHeaderInSection(ui::TableView&, int) {
  // The same constant sets the height of the view built by sectionHeader, so the reserved space
  // and the view match.
  return kHeaderHeight;
}

std::shared_ptr<ui::View> QVRankProductViewController::viewForHeaderInSection(ui::TableView&, int) {
  return sectionHeader(rt::Device::current().screenSize().width());
}

void QVRankProductViewController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                          const ui::IndexPath& path) {
  tableView.deselectRowAtIndexPath(path, true);
  if (path.row < 0 || path.row >= static_cast<int>(productArray_.size())) return;
  const auto parent = parentController();
  // The parent is looked up at the time of the tap. Without one there is nowhere to push from, and
  // the tap only clears the selection.
  if (!parent) return;
  QVScreenValues values;
  values.product = productArray_[static_cast<std::size_t>(path.row)];
  UIViewControllerPush::push(
      *parent, QVScreens::shared().make(QVScreenNames::kMarketDetialViewController, values), true);
}
