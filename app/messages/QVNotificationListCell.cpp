#include "app/messages/QVNotificationListCell.h"

#include "app/api/QVNotification.h"
#include "app/core/QVTool.h"
#include "platform/graphics/font.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/constraint.h"

QVNotificationListCell::QVNotificationListCell(ui::TableViewCellStyle style,
                                               const QString& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {}

void QVNotificationListCell::initialize() {
  ui::TableViewCell::initialize();
  ui::View& content = *contentView();

  hintLabel_ = ui::View::create<ui::Label>();
  hintLabel_->setTextColor(QVTool::colorWithHexString(QStringLiteral("#333333")));
  hintLabel_->setFont(gfx::Font::system(16));
  hintLabel_->setText(QStringLiteral("系统消息"));
  content.addSubview(hintLabel_);
  hintLabel_->makeConstraints([](ui::ConstraintMaker& make) {
    make.left().equalTo(15);
    make.top().equalTo(12);
  });

  timeLabel_ = ui::View::create<ui::Label>();
  timeLabel_->setTextColor(QVTool::colorWithHexString(QStringLiteral("#999999")));
  timeLabel_->setBackgroundColor(Qt::transparent);
  timeLabel_->setFont(gfx::Font::system(14));
  content.addSubview(timeLabel_);
  timeLabel_->makeConstraints([this](ui::ConstraintMaker& make) {
    make.right().equalTo(-15);
    make.centerY().equalTo(*hintLabel_);
  });

  contentLabel_ = ui::View::create<ui::Label>();
  contentLabel_->setTextColor(QVTool::colorWithHexString(QStringLiteral("#666666")));
  contentLabel_->setBackgroundColor(Qt::transparent);
  contentLabel_->setFont(gfx::Font::system(14));
  contentLabel_->setNumberOfLines(2);
  content.addSubview(contentLabel_);
  contentLabel_->makeConstraints([this](ui::ConstraintMaker& make) {
    make.left().equalTo(15);
    make.right().equalTo(-15);
    make.top().equalTo(*hintLabel_, ui::LayoutAttribute::Bottom).offset(6);
  });
}

void QVNotificationListCell::fillCellWithMessage(const QVNotificationRecord& notice) {
  const QDateTime created = QVTool::dateWithString(notice.created_at.value_or(QString()));
  timeLabel_->setText(created.isValid() ? QVTool::intervalToCurrentDate(created) : QString());
  contentLabel_->setText(notice.content.value_or(QString()));
}
