#pragma once

#include <memory>

#include "platform/ui/containers/table_view_cell.h"

namespace ui {
class Label;
}

struct QVNotificationRecord;

// A row of the system-notice list, 79 points high: the caption ("系统消息", "#333333", system
// 16) at the top left, the relative time of the notice at the top right ("#999999", system 14),
// and under the time the notice's text on one line ("#666666", system 14, as wide as the
// screen less 22 points).
class QVNotificationListCell : public ui::TableViewCell {
 public:
  QVNotificationListCell(ui::TableViewCellStyle style, const QString& reuseIdentifier);

  virtual void fillCellWithMessage(const QVNotificationRecord& notice);

  const std::shared_ptr<ui::Label>& captionLabel() const { return hintLabel_; }
  const std::shared_ptr<ui::Label>& timeLabel() const { return timeLabel_; }
  const std::shared_ptr<ui::Label>& contentLabel() const { return contentLabel_; }

 protected:
  void initialize() override;

 private:
  std::shared_ptr<ui::Label> hintLabel_;
  std::shared_ptr<ui::Label> timeLabel_;
  std::shared_ptr<ui::Label> contentLabel_;
};
