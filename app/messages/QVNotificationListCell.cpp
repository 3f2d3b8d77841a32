/*
 * Builds a notice row out of three labels and fills it from a record. The labels, their fonts and
 * their constraints are set up once in initialize; fillCellWithMessage then changes only the time
 * and the text, so the caption stays as it was until a subclass sets another.
 */
#include "app/messages/QVNotificationListCell.h"

#include "app/api/QVNotification.h"
#include "app/core/QVTool.h"
#include "platform/graphics/font.h"
#include "platform/runtime/device.h"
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
    make.left().equalTo(17);
    make.top().equalTo(18);
  });

  timeLabel_ = ui::View::create<ui::Label>();
  timeLabel_->setTextColor(QVTool::colorWithHexString(QStringLiteral("#999999")));
  timeLabel_->setBackgroundColor(Qt::transparent);
  timeLabel_->setFont(gfx::Font::system(14));
  content.addSubview(timeLabel_);
  timeLabel_->makeConstraints([](ui::ConstraintMaker& make) {
    // The negative constant pulls the label's right edge 20 points inside the content's right
    // edge.
    make.right().equalTo(-20);
    make.top().equalTo(18);
  });

  // One line, nearly the screen's width, under the time (its top follows the time's height).
  contentLabel_ = ui::View::create<ui::Label>();
  contentLabel_->setTextColor(QVTool::colorWithHexString(QStringLiteral("#666666")));
  contentLabel_->setBackgroundColor(Qt::transparent);
  contentLabel_->setFont(gfx::Font::system(14));
  contentLabel_->setNumberOfLines(1);
  content.addSubview(contentLabel_);
  // 17 points are left free on the left and 5 on the right: a screen 375 points wide gives a label
  // 353 wide.
  const double width = rt::Device::current().screenSize().width() - 17 - 5;
  // The top hangs on timeLabel_, so that label must be created and added to the content before
  // this constraint is made.
  contentLabel_->makeConstraints([this, width](ui::ConstraintMaker& make) {
    make.left().equalTo(17);
    make.top().equalTo(*timeLabel_, ui::LayoutAttribute::Bottom).offset(5);
    make.size().equalTo(QSizeF(width, 32));
  });
}

// Both labels are set on every call, with an empty string where the record has no value, so a
// reused row does not keep the previous notice's text. A date that cannot be read leaves the time
// blank and never reaches intervalToCurrentDate.
void QVNotificationListCell::fillCellWithMessage(const QVNotificationRecord& notice) {
  const QDateTime created = QVTool::dateWithString(notice.created_at.value_or(QString()));
  timeLabel_->setText(created.isValid() ? QVTool::intervalToCurrentDate(created) : QString());
  contentLabel_->setText(notice.content.value_or(QString()));
}
