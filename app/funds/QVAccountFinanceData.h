#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "platform/ui/containers/table_view_cell.h"

namespace ui {
class Label;
class TableView;
}  // namespace ui
struct QVPositions;

// A model of the account funds page as groups of rows, kept beside the page, which does not use
// it: label rows (a title and a value) and arrow rows (a title and the screen they lead to).

class QVBaseAccountFinanceItem {
 public:
  virtual ~QVBaseAccountFinanceItem() = default;
  template <class Item>
  static std::shared_ptr<Item> itemWithTitle(const QString& title) {
    auto item = std::make_shared<Item>();
    item->title = title;
    return item;
  }
  QString title;
};

class QVAccountFinanceLabelItem : public QVBaseAccountFinanceItem {
 public:
  static std::shared_ptr<QVAccountFinanceLabelItem> itemWithTitle(const QString& title,
                                                                  const QString& subTitle);
  QString subTitle;
};

class QVAccountFinanceArrowItem : public QVBaseAccountFinanceItem {
 public:
  // `destClass`: the class name of the screen the row leads to.
  static std::shared_ptr<QVAccountFinanceArrowItem> itemWithTitle(const QString& title,
                                                                  const QString& destClass);
  QString destClass;
};

struct QVAccountFinanceGroup {
  static std::shared_ptr<QVAccountFinanceGroup> groupWithItems(
      std::vector<std::shared_ptr<QVBaseAccountFinanceItem>> items);
  std::vector<std::shared_ptr<QVBaseAccountFinanceItem>> items;
};

// The page's two groups from a snapshot: "账户资金" "$%.2f", "可用资金" "%.2f" (no dollar sign;
// "--" unless both figures are there), "持仓资金" "$%.2f", "赠金" "$%.2f" ("--" for a missing
// figure); then "充值历史" and "提款历史".
class QVAccountFinanceData : public QVBaseAccountFinanceItem {
 public:
  static std::shared_ptr<QVAccountFinanceData> dataWithResult(const QVPositions& result);
  std::vector<std::shared_ptr<QVAccountFinanceGroup>> groups;
};

// A row of that model (reuse identifier "accountFinance"): the title, and a label row's value
// as the accessory at its own size, or an arrow row's disclosure indicator.
class QVAccountFinanceCell : public ui::TableViewCell {
 public:
  static inline const QString kReuseIdentifier = QStringLiteral("accountFinance");
  static std::shared_ptr<QVAccountFinanceCell> cellWithTableView(ui::TableView& tableView);

  using ui::TableViewCell::TableViewCell;

  const std::shared_ptr<QVBaseAccountFinanceItem>& item() const { return item_; }
  void setItem(std::shared_ptr<QVBaseAccountFinanceItem> item);
  std::shared_ptr<ui::Label> subTitleLabel();

 private:
  std::shared_ptr<QVBaseAccountFinanceItem> item_;
  std::shared_ptr<ui::Label> subTitleLabel_;
};
