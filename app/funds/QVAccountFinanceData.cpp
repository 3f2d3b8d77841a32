/*
 * Turns a positions snapshot into groups of titled rows and shows such a row in a reusable table
 * cell. dataWithResult() formats the figures into text while it builds the groups, so the model
 * doesn't follow later changes of the snapshot. The cell picks its look from the item's runtime
 * type, which is why a new kind of row needs a branch in setItem() as well as its own class.
 */
#include "app/funds/QVAccountFinanceData.h"

#include "app/api/QVPositions.h"
#include "app/core/FixedDecimals.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/controls/label.h"

namespace {

const QString kMissing = QStringLiteral("--");

QString dollars(const std::optional<double>& value) {
  return value ? QStringLiteral("$") + formatFixed(*value, 2) : kMissing;
}

}  // namespace

std::shared_ptr<QVAccountFinanceLabelItem> QVAccountFinanceLabelItem::itemWithTitle(
    const QString& title, const QString& subTitle) {
  // The base class must be named here: this class's own itemWithTitle() hides the base template.
  auto item = QVBaseAccountFinanceItem::itemWithTitle<QVAccountFinanceLabelItem>(title);
  item->subTitle = subTitle;
  return item;
}

std::shared_ptr<QVAccountFinanceArrowItem> QVAccountFinanceArrowItem::itemWithTitle(
    const QString& title, const QString& destClass) {
  auto item = QVBaseAccountFinanceItem::itemWithTitle<QVAccountFinanceArrowItem>(title);
  item->destClass = destClass;
  return item;
}

std::shared_ptr<QVAccountFinanceGroup> QVAccountFinanceGroup::groupWithItems(
    std::vector<std::shared_ptr<QVBaseAccountFinanceItem>> items) {
  auto group = std::make_shared<QVAccountFinanceGroup>();
  group->items = std::move(items);
  return group;
}

std::shared_ptr<QVAccountFinanceData> QVAccountFinanceData::dataWithResult(
    const QVPositions& result) {
  auto data = std::make_shared<QVAccountFinanceData>();
  // Both figures must be present, since a missing one taken as 0 would show a wrong balance. An
  // account value of 1000 and a used margin of 250.5 give "749.50".
  const QString usable = result.account_value && result.used_margin
                             ? formatFixed(*result.account_value - *result.used_margin, 2)
                             : kMissing;
  data->groups.push_back(QVAccountFinanceGroup::groupWithItems({
      QVAccountFinanceLabelItem::itemWithTitle(QStringLiteral("账户资金"),
                                               dollars(result.account_value)),
      QVAccountFinanceLabelItem::itemWithTitle(QStringLiteral("可用资金"), usable),
      QVAccountFinanceLabelItem::itemWithTitle(QStringLiteral("持仓资金"),
                                               dollars(result.used_margin)),
      QVAccountFinanceLabelItem::itemWithTitle(QStringLiteral("赠金"),
                                               dollars(result.converted_value)),
  }));
  data->groups.push_back(QVAccountFinanceGroup::groupWithItems({
      QVAccountFinanceArrowItem::itemWithTitle(QStringLiteral("充值历史"),
                                               QStringLiteral("QVDepositRecordViewController")),
      QVAccountFinanceArrowItem::itemWithTitle(QStringLiteral("提款历史"),
                                               QStringLiteral("QVWithdrawalRecordViewController")),
  }));
  return data;
}

std::shared_ptr<QVAccountFinanceCell> QVAccountFinanceCell::cellWithTableView(
    ui::TableView& tableView) {
  // The cast gives null both when no cell is free and when the free one is of another class;
  // either way a new cell is made below.
  if (auto free = std::dynamic_pointer_cast<QVAccountFinanceCell>(
          tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier)))
    return free;
  return ui::View::create<QVAccountFinanceCell>(ui::TableViewCellStyle::Default, kReuseIdentifier);
}

std::shared_ptr<ui::Label> QVAccountFinanceCell::subTitleLabel() {
  // Made on first need and then kept, so a reused cell writes into the same label.
  if (!subTitleLabel_) subTitleLabel_ = ui::View::create<ui::Label>();
  return subTitleLabel_;
}

void QVAccountFinanceCell::setItem(std::shared_ptr<QVBaseAccountFinanceItem> item) {
  item_ = std::move(item);
  textLabel()->setText(item_ ? item_->title : QString());
  // A reused cell may still carry the value or the arrow of its previous item, so both are cleared
  // before the new item's kind is looked at.
  setAccessoryView(nullptr);
  setAccessoryType(ui::TableViewCellAccessoryType::None);
  // For a null item both casts give null, which leaves an empty row without accessory.
  if (const auto* label = dynamic_cast<const QVAccountFinanceLabelItem*>(item_.get())) {
    const auto value = subTitleLabel();
    value->setText(label->subTitle);
    // The label is created without a frame, so it takes its size from the text, which must be set
    // first.
    value->sizeToFit();
    setAccessoryView(value);
  } else if (dynamic_cast<const QVAccountFinanceArrowItem*>(item_.get())) {
    setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
  }
}
