#pragma once

#include <QString>
#include <memory>

#include "platform/ui/containers/table_view_cell.h"

namespace ui {
class Label;
class TableView;
}  // namespace ui

class QVTaskBaseItem;

// One bonus task: its name on the left and its bonus "$ 20" (no decimals, letter spacing 2,
// grey) with its right edge 32 in from the cell's; a task not done yet has a disclosure
// indicator, a done one none.
class QVTaskCell : public ui::TableViewCell {
 public:
  static inline const QString kReuseIdentifier = QStringLiteral("taskCell");
  static constexpr double kAmountRightInset = 32;

  static std::shared_ptr<QVTaskCell> cellWithTableView(ui::TableView& tableView);
  // The bonus as the row shows it: "$ %.0f".
  static QString amountText(double amount);

  QVTaskCell(ui::TableViewCellStyle style, const QString& reuseIdentifier);
  ~QVTaskCell() override;

  const std::shared_ptr<QVTaskBaseItem>& item() const { return item_; }
  void setItem(std::shared_ptr<QVTaskBaseItem> item);

  const std::shared_ptr<ui::Label>& amountLabel() const { return amountLabel_; }

  // Overridden from ui::TableViewCell:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  std::shared_ptr<QVTaskBaseItem> item_;
  std::shared_ptr<ui::Label> amountLabel_;
};
