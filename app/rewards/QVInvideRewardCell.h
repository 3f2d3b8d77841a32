#pragma once

#include <QString>
#include <memory>

#include "platform/ui/containers/table_view_cell.h"

namespace ui {
class Label;
class TableView;
}  // namespace ui

struct QVUserModel;

// The bonus summary of the invitation records (the interface file "QVInvideRewardCell", 214
// high): all the reward, "$30.75" in size 44, over the registration and deposit rewards, each
// "$%.2lf" in size 18. The sum is taken in double, so large bonuses show their cents.
class QVInvideRewardCell : public ui::TableViewCell {
 public:
  static inline const QString kName = QStringLiteral("QVInvideRewardCell");

  static std::shared_ptr<QVInvideRewardCell> cellWithTableView(ui::TableView& tableView);
  // "$%.2lf" of an amount.
  static QString dollars(double amount);

  QVInvideRewardCell();
  ~QVInvideRewardCell() override;

  void setUserModel(std::shared_ptr<QVUserModel> userModel);
  const std::shared_ptr<QVUserModel>& userModel() const { return userModel_; }

  const std::shared_ptr<ui::Label>& allRewardLabel() const { return allRewardLabel_; }
  const std::shared_ptr<ui::Label>& registerRewardLabel() const { return registerRewardLabel_; }
  const std::shared_ptr<ui::Label>& payRewardLabel() const { return payRewardLabel_; }

  // Overridden from ui::TableViewCell:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  std::shared_ptr<QVUserModel> userModel_;
  std::shared_ptr<ui::Label> allCaption_;
  std::shared_ptr<ui::Label> allRewardLabel_;
  std::shared_ptr<ui::Label> registerCaption_;
  std::shared_ptr<ui::Label> registerRewardLabel_;
  std::shared_ptr<ui::Label> payCaption_;
  std::shared_ptr<ui::Label> payRewardLabel_;
  std::shared_ptr<ui::View> middleLine_;
  std::shared_ptr<ui::View> topLine_;
};
