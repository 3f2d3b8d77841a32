/*
 * Lays a conversation row out once and refills it for each conversation it shows. The avatar is
 * placed against the row and the name and message against the avatar, so moving the avatar moves
 * them too. The cell keeps only weak references, the views being held by the content view they are
 * added to.
 */
#include "app/messages/QVMessageListCell.h"

#include "app/api/QVMessage.h"
#include "app/core/QVTool.h"
#include "app/messages/QVMessageAvatar.h"
#include "platform/graphics/font.h"
#include "platform/runtime/device.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/constraint.h"

namespace {

std::shared_ptr<ui::Label> makeLabel(ui::View& parent, double fontSize, const QString& color) {
  auto label = ui::View::create<ui::Label>();
  label->setFont(gfx::Font::system(fontSize));
  label->setTextColor(QVTool::colorWithHexString(color));
  label->setBackgroundColor(Qt::transparent);
  label->setNumberOfLines(1);
  parent.addSubview(label);
  return label;
}

}  // namespace

QVMessageListCell::QVMessageListCell(ui::TableViewCellStyle style, const QString& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {}

QVMessageListCell::~QVMessageListCell() = default;

void QVMessageListCell::initialize() {
  ui::TableViewCell::initialize();
  ui::View& content = *contentView();

  auto head = QVMessageAvatar::make(57, 1);
  content.addSubview(head);
  head->makeConstraints([](ui::ConstraintMaker& make) {
    make.size().equalTo(QSizeF(57, 57));
    make.left().equalTo(17);
    make.centerY().equalTo(0);
  });
  headImageView_ = head;

  auto name = makeLabel(content, 16, QStringLiteral("#333333"));
  name->makeConstraints([&](ui::ConstraintMaker& make) {
    // Measured from the avatar's left edge: 57 points of avatar and a gap of 10, so the text
    // starts 17 + 67 = 84 points into the row.
    make.left().equalTo(*head).offset(67);
    make.top().equalTo(*head).offset(7);
  });
  nameLabel_ = name;

  auto time = makeLabel(content, 14, QStringLiteral("#999999"));
  time->makeConstraints([&](ui::ConstraintMaker& make) {
    make.right().equalTo(-20);
    make.top().equalTo(*name);
  });
  timeLabel_ = time;

  // As high as the name's line (also when there is no name); the screen's width less 100.
  auto message = makeLabel(content, 14, QStringLiteral("666666"));
  // On a screen 375 points wide the message is 275 wide; starting at 84 it ends at 359, 16 points
  // short of the edge.
  const QSizeF size(rt::Device::current().screenSize().width() - 100,
                    gfx::Font::system(16).lineHeight());
  message->makeConstraints([&](ui::ConstraintMaker& make) {
    make.size().equalTo(size);
    make.left().equalTo(*name);
    make.bottom().equalTo(*head).offset(-7);
  });
  messageLabel_ = message;
}

// Writes every view on each call, missing values as empty text, because a reused cell still shows
// its former conversation.
void QVMessageListCell::fillCellWithMessage(const QVMessage& message) {
  const auto& participant = message.participant;
  QVMessageAvatar::show(*headImageView(), participant ? participant->avatar_url : std::nullopt);
  nameLabel()->setText(participant ? participant->name.value_or(QString()) : QString());
  // A time that gives no valid date leaves the label blank.
  const QDateTime created = QVTool::dateWithString(message.created_at.value_or(QString()));
  timeLabel()->setText(created.isValid() ? QVTool::intervalToCurrentDate(created) : QString());
  messageLabel()->setText(message.content.value_or(QString()));
}
