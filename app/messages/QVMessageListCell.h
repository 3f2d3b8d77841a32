#pragma once

#include <QString>
#include <memory>

#include "platform/ui/containers/table_view_cell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

struct QVMessage;

// A conversation, 79 points high: the other party's round avatar, his name, how long ago the
// latest message was written (at the right of the name) and that message on one line under
// the name.
class QVMessageListCell : public ui::TableViewCell {
 public:
  QVMessageListCell(ui::TableViewCellStyle style, const QString& reuseIdentifier);
  ~QVMessageListCell() override;

  void fillCellWithMessage(const QVMessage& message);

  std::shared_ptr<ui::ImageView> headImageView() const { return headImageView_.lock(); }
  std::shared_ptr<ui::Label> nameLabel() const { return nameLabel_.lock(); }
  std::shared_ptr<ui::Label> timeLabel() const { return timeLabel_.lock(); }
  std::shared_ptr<ui::Label> messageLabel() const { return messageLabel_.lock(); }

 protected:
  void initialize() override;

 private:
  std::weak_ptr<ui::ImageView> headImageView_;
  std::weak_ptr<ui::Label> nameLabel_;
  std::weak_ptr<ui::Label> timeLabel_;
  std::weak_ptr<ui::Label> messageLabel_;
};
