#pragma once

#include "platform/ui/containers/table_view_cell.h"

// The master page's first row, 85·s high, shown also when the master traded nothing: a grey
// block titled "最近交易" and under it the column titles of the product rows, 品种, 次数, 胜率
// and 平均收益率.
class QVSuperDetailTitleCell : public ui::TableViewCell {
 public:
  static const QString kReuseIdentifier;

  QVSuperDetailTitleCell(ui::TableViewCellStyle style, const QString& reuseIdentifier);

 protected:
  void initialize() override;

 private:
  void addTitleBlock(double s);
  void addColumnBar(double s);
};
