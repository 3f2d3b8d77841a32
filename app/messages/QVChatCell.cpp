/*
 * Builds a chat row from an avatar, a bubble image and a label, and lays them out again for each
 * message the row is filled with. The subviews are created once in `initialize`;
 * `fillCellViewWithMessage` measures the text, turns the measure into sizes through
 * `bubbleForTextSize` and then ties avatar to row, bubble to avatar and label to bubble.
 * `heightForContent` is static, so a table can ask for a row's height without having a cell.
 */
#include "app/messages/QVChatCell.h"

#include <limits>

#include "app/api/QVMessage.h"
#include "app/core/QVTool.h"
#include "app/messages/QVMessageAvatar.h"
#include "app/session/QVLogin.h"
#include "platform/graphics/image.h"
#include "platform/runtime/device.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/constraint.h"

namespace {

constexpr double kAvatarSize = 40;
constexpr double kFontSize = 14.5;

const QColor& chatBackground() {
  static const QColor background(235, 235, 235);
  return background;
}

// The two bubbles, stretched around their middle (caps 21 and 14), made once.
const gfx::Image& bubbleImage(bool own) {
  static const gfx::Image mine = gfx::Image::named(QStringLiteral("qvchat_me")).stretchable(21, 14);
  static const gfx::Image theirs =
      gfx::Image::named(QStringLiteral("qvchat_nome")).stretchable(21, 14);
  return own ? mine : theirs;
}

// Where the text of a row may go: the screen's width less 120, any height.
QSizeF textLimit() {
  return QSizeF(rt::Device::current().screenSize().width() - 120,
                std::numeric_limits<double>::max());
}

}  // namespace

// Width and height are judged separately: a text of 100 × 17 gets a bubble of 120 × 46 and a label
// of 102 × 36. Only the width decides about centring.
QVChatCell::Bubble QVChatCell::bubbleForTextSize(const QSizeF& text) {
  Bubble bubble;
  const bool narrow = text.width() < 40;
  const bool low = text.height() < 36;
  bubble.bubble = QSizeF(narrow ? 60 : text.width() + 20, low ? 46 : text.height() + 10);
  bubble.label = QSizeF(narrow ? 40 : text.width() + 2, low ? 36 : text.height() + 10);
  bubble.centred = narrow;
  return bubble;
}

double QVChatCell::heightForContent(const QString& content) {
  return QVTool::getContentHeightWithContent(content) + 54;
}

QVChatCell::QVChatCell(ui::TableViewCellStyle style, const QString& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {}

QVChatCell::~QVChatCell() = default;

void QVChatCell::initialize() {
  ui::TableViewCell::initialize();
  setBackgroundColor(chatBackground());
  contentView()->setBackgroundColor(chatBackground());
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);

  auto head = QVMessageAvatar::make(kAvatarSize, 0);
  contentView()->addSubview(head);
  headImageView_ = head;

  auto back = ui::View::create<ui::ImageView>();
  contentView()->addSubview(back);
  backImageView_ = back;

  auto label = ui::View::create<ui::Label>();
  label->setBackgroundColor(Qt::transparent);
  label->setClipsToBounds(true);
  contentView()->addSubview(label);
  contentLabel_ = label;
}

void QVChatCell::fillCellViewWithMessage(QVMessage& message) {
  const auto& sender = message.sender;
  // A message without a sender or sender id counts as the partner's and goes to the left.
  const bool own = sender && sender->id && QVLogin::isSelfYESOrNO(QString::number(*sender->id));
  if (sender) sender->isSelf = own;

  const auto label = contentLabel();
  const QSizeF text = QVTool::formatFontSize(*label, message.content.value_or(QString()), kFontSize,
                                             textLimit(), 0);
  const Bubble bubble = bubbleForTextSize(text);
  label->setTextAlignment(bubble.centred ? gfx::TextAlignment::Center : gfx::TextAlignment::Left);

  const auto head = headImageView();
  // Remade, not just added to, because a reused cell may have shown the other side before, and its
  // old left or right constraint would then pull against the new one.
  head->remakeConstraints([own](ui::ConstraintMaker& make) {
    make.size().equalTo(QSizeF(kAvatarSize, kAvatarSize));
    make.bottom().equalTo(0);
    if (own)
      make.right().equalTo(-10);
    else
      make.left().equalTo(10);
  });

  const auto back = backImageView();
  back->setImage(bubbleImage(own));
  // Sharing the avatar's bottom edge makes a tall bubble grow upwards. The 55 is the avatar's
  // margin of 10, its width of 40 and a gap of 5.
  back->remakeConstraints([&](ui::ConstraintMaker& make) {
    make.size().equalTo(bubble.bubble);
    make.bottom().equalTo(*head);
    if (own)
      make.right().equalTo(-55);
    else
      make.left().equalTo(55);
  });

  label->remakeConstraints([&](ui::ConstraintMaker& make) {
    make.size().equalTo(bubble.label);
    make.centerY().equalTo(*back);
    // Shifts the text 2 points away from the avatar's side.
    make.centerX().equalTo(*back).offset(own ? -2 : 2);
  });

  QVMessageAvatar::show(*head, sender ? sender->avatar_url : std::nullopt);
}
