#pragma once

#include <QString>
#include <memory>

#include "platform/ui/containers/table_view_cell.h"

namespace ui {
class Label;
class TableView;
}  // namespace ui

// A title row of the invitation records (the interface file "QVInvideUserTopView", 48 high): a
// hairline across with the title on white over its middle. Type 0 " 他们接受了你的邀请 " (size
// 14), type 1 " 邀请好友 奖励规则 " (size 16), any other an empty text in size 14.
class QVInvideUserTopView : public ui::TableViewCell {
 public:
  static inline const QString kName = QStringLiteral("QVInvideUserTopView");

  static std::shared_ptr<QVInvideUserTopView> cellWithTableView(ui::TableView& tableView);

  QVInvideUserTopView();
  ~QVInvideUserTopView() override;

  int topType() const { return topType_; }
  void setTopType(int topType);
  const std::shared_ptr<ui::Label>& centerTitleLabel() const { return centerTitleLabel_; }

  // Overridden from ui::TableViewCell:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  int topType_ = -1;
  std::shared_ptr<ui::View> line_;
  std::shared_ptr<ui::Label> centerTitleLabel_;
};
