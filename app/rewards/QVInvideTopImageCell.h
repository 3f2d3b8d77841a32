#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "platform/ui/containers/table_view_cell.h"

namespace ui {
class Button;
class ImageView;
class TableView;
}  // namespace ui

// The banner row of the invitation records (the interface file "QVInvideTopImageCell", 181
// high): the invitation picture with two buttons, "活动规则" (runs scrollBlock: the page scrolls
// to the rules) and "立即邀请" (runs shareBlcok: the share overlay), each only when set.
class QVInvideTopImageCell : public ui::TableViewCell {
 public:
  static inline const QString kName = QStringLiteral("QVInvideTopImageCell");

  static std::shared_ptr<QVInvideTopImageCell> cellWithTableView(ui::TableView& tableView);

  QVInvideTopImageCell();
  ~QVInvideTopImageCell() override;

  void setScrollBlock(std::function<void()> block) { scrollBlock_ = std::move(block); }
  void setShareBlcok(std::function<void()> block) { shareBlcok_ = std::move(block); }

  void jumpRulePosition();
  void share();

  const std::shared_ptr<ui::Button>& ruleButton() const { return ruleButton_; }
  const std::shared_ptr<ui::Button>& shareButton() const { return shareButton_; }

  // Overridden from ui::TableViewCell:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  std::function<void()> scrollBlock_;
  std::function<void()> shareBlcok_;
  std::shared_ptr<ui::ImageView> picture_;
  std::shared_ptr<ui::Button> ruleButton_;
  std::shared_ptr<ui::Button> shareButton_;
};
