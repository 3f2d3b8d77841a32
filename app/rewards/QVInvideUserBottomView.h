#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

#include "platform/ui/containers/table_view_cell.h"

namespace ui {
class Button;
class Label;
class TableView;
}  // namespace ui

// The footer of the invited users (the interface file "QVInvideUserBottomView", 120 high):
// "查看更多" with its arrow (runs moreBlock), how many were invited ("您已邀请%ld人,再接再厉"), and
// the share button (runs shareBlock). Once no more pages remain the button reads "已无更多"
// without arrow and takes no touches; while nobody was invited it is hidden and the text reads
// "邀请越多好友,获取越多奖励", 15 from the right edge and 14 from the top.
class QVInvideUserBottomView : public ui::TableViewCell {
 public:
  static inline const QString kName = QStringLiteral("QVInvideUserBottomView");

  static std::shared_ptr<QVInvideUserBottomView> cellWithTableView(ui::TableView& tableView);

  QVInvideUserBottomView();
  ~QVInvideUserBottomView() override;

  void setShareBlock(std::function<void()> block) { shareBlock_ = std::move(block); }
  void setMoreBlock(std::function<void()> block) { moreBlock_ = std::move(block); }
  void shareInvide();
  void moreInvideUser();

  bool isNotMore() const { return isNotMore_; }
  void setIsNotMore(bool isNotMore);
  qint64 userNumber() const { return userNumber_; }
  void setUserNumber(qint64 userNumber);
  bool isNotUsers() const { return isNotUsers_; }
  void setIsNotUsers(bool isNotUsers);

  const std::shared_ptr<ui::Button>& moreButton() const { return moreButton_; }
  const std::shared_ptr<ui::Button>& shareButton() const { return shareButton_; }
  const std::shared_ptr<ui::Label>& numLabel() const { return numLabel_; }

  // Overridden from ui::TableViewCell:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  std::function<void()> shareBlock_;
  std::function<void()> moreBlock_;
  bool isNotMore_ = false;
  qint64 userNumber_ = 0;
  bool isNotUsers_ = false;
  std::shared_ptr<ui::Button> moreButton_;
  std::shared_ptr<ui::Button> shareButton_;
  std::shared_ptr<ui::Label> numLabel_;
};
