/*
 * Shows a product's quote above two alert rows and submits the prices of the rows that are
 * switched on. viewDidLoad() builds the table and both rows, then getSubscribePrices() hands the
 * loaded record to the rows, which write accepted edits straight into it. commitRemind() reads the
 * switches and stored prices back from the rows, so no separate copy of the input is kept here.
 * The model has to be set before the view loads, because the rows receive it when they are made.
 */
#include "app/market/QVRemindSettingViewController.h"

#include "app/api/QVProduct.h"
#include "app/api/QVProductTool.h"
#include "app/api/SubscribePrice.h"
#include "app/core/QVHUD.h"
#include "app/core/QVModel.h"
#include "app/core/QVTool.h"
#include "app/market/QVMarketCell.h"
#include "app/market/QVQuoteText.h"
#include "app/market/QVRemindSettingView.h"
#include "platform/ui/controllers/bar_item.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/views/constraint.h"

QVRemindSettingViewController::QVRemindSettingViewController() = default;
QVRemindSettingViewController::~QVRemindSettingViewController() = default;

std::shared_ptr<ui::TableView> QVRemindSettingViewController::tableView() {
  if (!tableView_) {
    tableView_ = ui::View::create<ui::TableView>(QRectF(), ui::TableViewStyle::Plain);
    tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    // shared_from_this() needs an object already owned by a shared_ptr, so this cannot run in the
    // constructor; the table is made on first use instead.
    const auto self = std::dynamic_pointer_cast<QVRemindSettingViewController>(shared_from_this());
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
  }
  return tableView_;
}

std::shared_ptr<QVRemindSettingView> QVRemindSettingViewController::makeRow(int type) {
  auto row = ui::View::create<QVRemindSettingView>();
  row->setRemindType(type);
  // The row takes the model as it is now; a later setModel() on the controller does not reach it.
  row->setModel(model_);
  return row;
}

void QVRemindSettingViewController::viewDidLoad() {
  QVViewController::viewDidLoad();
  view()->setBackgroundColor(Qt::white);
  navigationItem()->setRightBarButtonItem(ui::BarButtonItem::withTitle(
      QStringLiteral("提交"), ui::BarButtonItem::Style::Plain,
      [this](ui::BarButtonItem&) { commitRemind(); }, weak_from_this()));
  view()->addSubview(tableView());
  tableView()->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalTo(0); });
  riseView_ = makeRow(QVRemindSettingView::kRise);
  fallView_ = makeRow(QVRemindSettingView::kFall);
  // Comes after both rows are made, because the answer calls setSubscribe() on them.
  getSubscribePrices();
}

std::optional<qint64> QVRemindSettingViewController::productID() const {
  // Gives none for a missing model, a missing product or a product without an id, so callers need
  // a single check.
  return model_ && model_->product ? model_->product->id : std::nullopt;
}

void QVRemindSettingViewController::getSubscribePrices() {
  const auto id = productID();
  if (!id) return;
  kit_.request(Load::Alert)
      .send(
          QVProductTool::getSubscribePricesWithProductID, QString::number(*id),
          [this](int, const net::HeaderFields&, std::shared_ptr<SubscribePrices> alerts) {
            const bool found = alerts && !alerts->subscribe_prices.empty();
            // With an alert found, both rows receive the same record object and edit different
            // fields of it. Without one, each row gets an empty record of its own. Further records
            // in the answer are not shown.
            fallView_->setSubscribe(found ? alerts->subscribe_prices.front()
                                          : std::make_shared<SubscribePrice>());
            riseView_->setSubscribe(found ? alerts->subscribe_prices.front()
                                          : std::make_shared<SubscribePrice>());
          },
          nullptr, nullptr);
}

void QVRemindSettingViewController::commitRemind() {
  // At least one side must be on; a product id alone would carry no price. Both rows must exist by
  // now, so this relies on viewDidLoad() having run.
  if (!riseView_->isOn() && !fallView_->isOn()) {
    QVHUD::showErrorWithStatus(QStringLiteral("至少设置一个正确的价格提醒!"));
    return;
  }
  if (!QVTool::getAPNSState()) {
    QVHUD::showInfoWithStatus(QStringLiteral("请去 系统设置-通知-阔维实盘 开启\"允许通知\"。"));
    return;
  }
  const auto id = productID();
  if (!id) return;
  net::Params parameters{{QStringLiteral("product_id"), QString::number(*id)}};
  // A side is sent when its switch is on and a price is stored. With the rise side on at 22 and
  // the fall side off, the request holds product_id and greater_than_price, and less_than_price is
  // left out.
  if (riseView_->isOn() && riseView_->storedPrice())
    parameters.insert(QStringLiteral("greater_than_price"),
                      QVQuoteText::plainNumber(*riseView_->storedPrice()));
  if (fallView_->isOn() && fallView_->storedPrice())
    parameters.insert(QStringLiteral("less_than_price"),
                      QVQuoteText::plainNumber(*fallView_->storedPrice()));
  kit_.request().progress().send(
      QVProductTool::addOrUpdateSubscribePricesWithParamDic, parameters,
      [this](int, const net::HeaderFields&, std::shared_ptr<QVModel>) {
        QVHUD::showSuccessWithStatus(QStringLiteral("设置成功!"));
        // The callback runs before the pop, while this controller is still on the navigation
        // stack.
        if (backBlock_) backBlock_();
        if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(true);
      },
      [](int, const net::HeaderFields*, std::shared_ptr<QVError> error, const net::Error&) {
        // A failure without a server text, such as a lost connection, shows no message from here.
        if (error && error->error && !error->error->isEmpty())
          QVHUD::showErrorWithStatus(*error->error);
      },
      nullptr);
}

int QVRemindSettingViewController::numberOfSectionsInTableView(ui::TableView&) {
  // Three sections of one row each, so that the section headers can form the gaps between the
  // rows.
  return 3;
}

int QVRemindSettingViewController::numberOfRowsInSection(ui::TableView&, int) {
  return 1;
}

std::shared_ptr<ui::TableViewCell> QVRemindSettingViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& path) {
  if (path.section == 0) {
    auto cell = QVMarketCell::cellWithTableView(tableView);
    cell->setProduct(model_ ? model_->product : nullptr);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    return cell;
  }
  // Sections 1 and 2 use their own numbers as identifiers, so a reused cell already holds the
  // right row and goes back unchanged. A shared identifier could bring the fall row into the rise
  // section.
  const QString identifier = QString::number(path.section);
  if (auto cell = tableView.dequeueReusableCellWithIdentifier(identifier)) return cell;
  auto cell = ui::View::create<ui::TableViewCell>(ui::TableViewCellStyle::Default, identifier);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  // The rows belong to the controller and are placed inside the cells, so their input does not
  // depend on refilling a cell.
  const auto& row = path.section == 1 ? riseView_ : fallView_;
  cell->contentView()->addSubview(row);
  row->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalTo(0); });
  return cell;
}

double QVRemindSettingViewController::heightForRowAtIndexPath(ui::TableView&,
                                                              const ui::IndexPath& path) {
  // The alert rows need room for two 39-point fields, one above the other.
  return path.section == 0 ? 54 : 124;
}

double QVRemindSettingViewController::heightForHeaderInSection(ui::TableView&, int section) {
  return section == 0 ? 0 : 10;
}
