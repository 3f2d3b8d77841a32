#pragma once

#include <QString>
#include <memory>

#include "platform/ui/containers/table_view_cell.h"

namespace ui {
class TableView;
}

// The row that stands for the invited users while nobody was invited (the interface file
// "QVNoInvideUserCell", 160 high): a picture and "还没有好友接受邀请".
class QVNoInvideUserCell : public ui::TableViewCell {
 public:
  static inline const QString kName = QStringLiteral("QVNoInvideUserCell");

  static std::shared_ptr<QVNoInvideUserCell> cellWithTableView(ui::TableView& tableView);

  QVNoInvideUserCell();
  ~QVNoInvideUserCell() override;

  // Overridden from ui::TableViewCell:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  std::shared_ptr<ui::View> picture_;
  std::shared_ptr<ui::View> caption_;
};
