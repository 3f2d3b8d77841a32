#pragma once

#include <QSizeF>
#include <QString>
#include <memory>

#include "platform/ui/containers/table_view_cell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

struct QVMessage;

// One message of the chat as a speech bubble beside the writer's round avatar: the user's own
// on the right ("qvchat_me"), the partner's on the left ("qvchat_nome"). The text is at most
// the screen's width less 120 wide, in system 14.5 with line spacing 4, any number of lines.
// It shows no time.
class QVChatCell : public ui::TableViewCell {
 public:
  // A bubble's size and its text label's for the text's size: at least 60 × 46 with a 40 × 36
  // label in which the text is centred; from 40 points wide (36 high) the bubble is 20 (10)
  // larger than the text and the label 2 (10) larger, with the text left-aligned.
  struct Bubble {
    QSizeF bubble;
    QSizeF label;
    bool centred = false;
  };
  static Bubble bubbleForTextSize(const QSizeF& text);
  // The height of a message's row: its text's height + 54.
  static double heightForContent(const QString& content);

  QVChatCell(ui::TableViewCellStyle style, const QString& reuseIdentifier);
  ~QVChatCell() override;

  // Lays the row out for `message`; records in its sender's isSelf whether the signed-in user
  // wrote it.
  void fillCellViewWithMessage(QVMessage& message);

  std::shared_ptr<ui::ImageView> headImageView() const { return headImageView_.lock(); }
  std::shared_ptr<ui::ImageView> backImageView() const { return backImageView_.lock(); }
  std::shared_ptr<ui::Label> contentLabel() const { return contentLabel_.lock(); }

 protected:
  void initialize() override;

 private:
  std::weak_ptr<ui::ImageView> headImageView_;
  std::weak_ptr<ui::ImageView> backImageView_;
  std::weak_ptr<ui::Label> contentLabel_;
};
