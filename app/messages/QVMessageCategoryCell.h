#pragma once

#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/graphics/image.h"
#include "platform/services/chat.h"
#include "platform/ui/containers/table_view_cell.h"

namespace ui {
class ImageView;
class Label;
class TableView;
}  // namespace ui

struct QVMessage;

// A row of the message centre, 84 points high: an icon, the title above the row's middle, the
// latest content under it, the relative time at the top right and an unread badge over the
// icon's upper right ("news_ico_di_01" for 1 to 9, "news_ico_di_02" with the number for 10 to
// 99 and with "···" from 100).
//
// - setMQMessages fills the chat row ("在线客服"): the last chat message's text, or its kind in
//   brackets ("[图片]", "[语音]", "[文件]", "[图文]"; another kind leaves the text as it was),
//   its time by NSDateHelp::time, and, when the messages are unread, their number as the badge.
//   No messages: only the icon and the title.
// - setMessage fills a category row by its `category` ("order", "message", "notification",
//   "subscribe": icon and title; another category sets neither), with `unread_count` as the
//   badge, `content` and the time of `created_at`.
class QVMessageCategoryCell : public ui::TableViewCell {
 public:
  static inline const QString kReuseIdentifier = QStringLiteral("MessageCategory");

  static std::shared_ptr<QVMessageCategoryCell> cellWithTableView(ui::TableView& tableView);
  QVMessageCategoryCell(ui::TableViewCellStyle style, const QString& reuseIdentifier);
  ~QVMessageCategoryCell() override;

  void setMQMessages(const std::vector<svc::ChatMessage>& messages, bool unRead);
  void setMessage(const QVMessage& message);

  // The title a category row shows ("交易消息", "我的私信", "系统消息", "报价提醒"); empty for
  // another category.
  static QString titleForCategory(const QString& category);
  // What the chat row shows for a message: its text (kinds 0 and 4) or its kind in brackets;
  // nothing for a kind it does not know.
  static std::optional<QString> chatSubtitle(const svc::ChatMessage& message);

  std::shared_ptr<ui::ImageView> iconView() const { return iconView_.lock(); }
  std::shared_ptr<ui::ImageView> popView() const { return popView_.lock(); }
  std::shared_ptr<ui::Label> unReadLabel() const { return unReadLabel_.lock(); }
  std::shared_ptr<ui::Label> titleLabel() const { return titleLabel_.lock(); }
  std::shared_ptr<ui::Label> timeLabel() const { return timeLabel_.lock(); }
  std::shared_ptr<ui::Label> subTitleLabel() const { return subTitleLabel_.lock(); }

 protected:
  void initialize() override;

 private:
  // The named icon, loaded on first use and kept.
  const gfx::Image& icon(const QString& name);
  void showBadge(qint64 count);
  void showTime(const QString& text);

  std::weak_ptr<ui::ImageView> iconView_;
  std::weak_ptr<ui::ImageView> popView_;
  std::weak_ptr<ui::Label> unReadLabel_;
  std::weak_ptr<ui::Label> titleLabel_;
  std::weak_ptr<ui::Label> timeLabel_;
  std::weak_ptr<ui::Label> subTitleLabel_;
  std::map<QString, gfx::Image> icons_;
};
