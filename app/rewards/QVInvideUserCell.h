#pragma once

#include <QString>
#include <memory>

#include "platform/ui/containers/table_view_cell.h"

namespace ui {
class ImageView;
class Label;
class TableView;
}  // namespace ui

struct QVInvide;

// One invited user (the interface file "QVInvideUserCell", 85 high): the round avatar
// ("thumb.jpg" until the picture arrives, and when it cannot be had), the name, how long ago
// the invitation was, the status ("有效" in red, "无效" or, for any other status, "处理中" in grey,
// each in a hairline frame) and the reward this invitee brought ("%.2lf", in double; "--"
// without one).
class QVInvideUserCell : public ui::TableViewCell {
 public:
  static inline const QString kName = QStringLiteral("QVInvideUserCell");

  static std::shared_ptr<QVInvideUserCell> cellWithTableView(ui::TableView& tableView);

  QVInvideUserCell();
  ~QVInvideUserCell() override;

  void setInvide(std::shared_ptr<QVInvide> invide);
  const std::shared_ptr<QVInvide>& invide() const { return invide_; }

  const std::shared_ptr<ui::ImageView>& headImageView() const { return headImageView_; }
  const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<ui::Label>& timeLabel() const { return timeLabel_; }
  const std::shared_ptr<ui::Label>& validLabel() const { return validLabel_; }
  const std::shared_ptr<ui::Label>& payNumber() const { return payNumber_; }

  // Overridden from ui::TableViewCell:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  std::shared_ptr<QVInvide> invide_;
  std::shared_ptr<ui::ImageView> headImageView_;
  std::shared_ptr<ui::Label> nameLabel_;
  std::shared_ptr<ui::Label> timeLabel_;
  std::shared_ptr<ui::Label> validLabel_;
  std::shared_ptr<ui::Label> payNumber_;
  std::shared_ptr<ui::View> separator_;
};
