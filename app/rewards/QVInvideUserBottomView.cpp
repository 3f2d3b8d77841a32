/*
 * Forms the footer of a user list from a button for further entries, a line of text and a share
 * button. setIsNotMore switches the upper button between its two looks. setUserNumber and
 * setIsNotUsers write to the same label, so the later call decides its text, while layoutSubviews
 * chooses its place by isNotUsers_ alone. Taps run the blocks set by the owner, or nothing while a
 * block is empty.
 */
#include "app/rewards/QVInvideUserBottomView.h"

#include "app/core/QVTool.h"
#include "app/rewards/QVRewardsInterfaceFiles.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"

namespace {

// The button's content stands at its left, the arrow 70 points right of it, past the title: the
// button is as wide as that and centred.
constexpr double kMoreWidth = 84;
constexpr double kMoreHeight = 40;
constexpr double kShareHeight = 38;
constexpr double kShareInset = 30;
constexpr double kNumRight = 15;
constexpr double kNumTop = 14;

}  // namespace

std::shared_ptr<QVInvideUserBottomView> QVInvideUserBottomView::cellWithTableView(
    ui::TableView& tableView) {
  return QVRewardsInterfaceFiles::cellWithTableView<QVInvideUserBottomView>(tableView, kName,
                                                                            kName);
}

QVInvideUserBottomView::QVInvideUserBottomView()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kName) {}

QVInvideUserBottomView::~QVInvideUserBottomView() = default;

void QVInvideUserBottomView::initialize() {
  ui::TableViewCell::initialize();
  setBackgroundColor(Qt::white);
  moreButton_ = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  moreButton_->setTitleColor(QVTool::colorWithHexString(QStringLiteral("#666666")),
                             ui::ControlState::Normal);
  moreButton_->titleLabel()->setFont(gfx::Font::system(14));
  moreButton_->addTarget(weak_from_this(), ui::ControlEvent::TouchUpInside,
                         [this](ui::Control&, const ui::Event*) { moreInvideUser(); });
  contentView()->addSubview(moreButton_);

  numLabel_ = ui::View::create<ui::Label>();
  numLabel_->setTextColor(QVTool::colorWithHexString(QStringLiteral("#999999")));
  contentView()->addSubview(numLabel_);

  shareButton_ = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  shareButton_->setTitle(QStringLiteral("邀请好友 赚取奖励"), ui::ControlState::Normal);
  shareButton_->setTitleColor(Qt::white, ui::ControlState::Normal);
  shareButton_->titleLabel()->setFont(gfx::Font::system(16));
  shareButton_->setBackgroundColor(QVTool::redColor());
  shareButton_->layer().setCornerRadius(4);
  shareButton_->addTarget(weak_from_this(), ui::ControlEvent::TouchUpInside,
                          [this](ui::Control&, const ui::Event*) { shareInvide(); });
  contentView()->addSubview(shareButton_);
  // Gives the upper button its title, image and insets, which are not set above; the button must
  // exist by then.
  setIsNotMore(false);
}

void QVInvideUserBottomView::shareInvide() {
  if (shareBlock_) shareBlock_();
}

void QVInvideUserBottomView::moreInvideUser() {
  if (moreBlock_) moreBlock_();
}

void QVInvideUserBottomView::setIsNotMore(bool isNotMore) {
  isNotMore_ = isNotMore;
  // Both branches set the same six properties, so a switch in either direction leaves nothing of
  // the other look behind. A property added to one branch belongs in the other too.
  if (isNotMore) {
    moreButton_->setTitle(QStringLiteral("已无更多"), ui::ControlState::Normal);
    moreButton_->setImage({}, ui::ControlState::Normal);
    // The insets made room for the arrow; if they stayed, the centred title would sit off the
    // middle.
    moreButton_->setTitleEdgeInsets({});
    moreButton_->setImageEdgeInsets({});
    moreButton_->setContentHorizontalAlignment(ui::ControlContentHorizontalAlignment::Center);
    moreButton_->setUserInteractionEnabled(false);
  } else {
    moreButton_->setTitle(QStringLiteral("查看更多"), ui::ControlState::Normal);
    moreButton_->setImage(gfx::Image::named(QStringLiteral("rec_text_ico_next")),
                          ui::ControlState::Normal);
    moreButton_->setTitleEdgeInsets(ui::EdgeInsets{0, 0, 0, 15});
    // An image stands before the title by default; the left inset of 70 carries the arrow past it.
    // The alignment to the left makes the inset count from the button's edge, not from centred
    // content.
    moreButton_->setImageEdgeInsets(ui::EdgeInsets{0, 70, 0, 0});
    moreButton_->setContentHorizontalAlignment(ui::ControlContentHorizontalAlignment::Left);
    moreButton_->setUserInteractionEnabled(true);
  }
}

void QVInvideUserBottomView::setUserNumber(qint64 userNumber) {
  userNumber_ = userNumber;
  QVTool::formatFontSize(*numLabel_, QStringLiteral("您已邀请%1人,再接再厉").arg(userNumber), 14);
  // The label is as wide as its text, so going from 9 to 10 users changes both its width and its
  // centred position.
  setNeedsLayout();
}

void QVInvideUserBottomView::setIsNotUsers(bool isNotUsers) {
  isNotUsers_ = isNotUsers;
  if (!isNotUsers) return;
  moreButton_->setHidden(true);
  QVTool::formatFontSize(*numLabel_, QStringLiteral("邀请越多好友,获取越多奖励"), 14);
  // The flag moves the label as well, from centred below the button to the upper right, so layout
  // is needed whatever the new text measures.
  setNeedsLayout();
}

void QVInvideUserBottomView::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF area = contentView()->bounds();
  // At a width of 375 the button starts at 187.5 - 42 = 145.5.
  moreButton_->setFrame(QRectF(area.center().x() - kMoreWidth / 2, 0, kMoreWidth, kMoreHeight));
  const QSizeF number = numLabel_->sizeThatFits(QSizeF(area.width(), 2000));
  // For a text 160 wide in a row of 375, the first case puts it at (200, 14), where the hidden
  // button leaves the space free. The second puts it at (107.5, 42), 2 below the button.
  if (isNotUsers_)
    numLabel_->setFrame(QRectF(area.width() - kNumRight - number.width(), kNumTop, number.width(),
                               number.height()));
  else
    numLabel_->setFrame(QRectF(area.center().x() - number.width() / 2, kMoreHeight + 2,
                               number.width(), number.height()));
  // Anchored to the lower edge with 16 left free: in a row 120 high the button starts at 66, and
  // at a width of 375 it is 315 wide.
  shareButton_->setFrame(QRectF(kShareInset, area.height() - 16 - kShareHeight,
                                area.width() - 2 * kShareInset, kShareHeight));
}
