/*
 * Lays out a followee's row once in initialize() and writes a person into it with
 * fillCellWithPushModel(). The row keeps that record, so that QVFollowAction::spread() can find it
 * by the person it shows and change its icon alone. A tap on the icon only runs the block the list
 * has set; the row itself sends nothing and changes no record.
 */
#include "app/community/QVFollowCell.h"

#include <memory>

#include "app/api/QVUser.h"
#include "app/community/QVCommunityFigures.h"
#include "app/community/QVFriendAvatar.h"
#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/views/constraint.h"

namespace {

std::shared_ptr<ui::Label> clearLabel(const QColor& color, double fontSize) {
  auto label = ui::View::create<ui::Label>();
  label->setBackgroundColor(Qt::transparent);
  label->setTextColor(color);
  label->setFont(gfx::Font::system(fontSize));
  return label;
}

// The figure with `decimals` decimals and "%", or "--".
QString figure(std::optional<double> value, int decimals) {
  return value ? QVTool::getRoundFloat(*value, decimals) + u'%' : QVCommunityFigures::missing();
}

}  // namespace

QVFollowCell::QVFollowCell(ui::TableViewCellStyle style, const QString& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {}

void QVFollowCell::initialize() {
  ui::TableViewCell::initialize();
  ui::View& content = *contentView();
  const QColor nameColor = QVTool::colorWithHexString(QStringLiteral("#666666"));
  headImageView_ = QVFriendAvatar::add(content);

  ledImageView_ = ui::View::create<ui::ImageView>();
  ledImageView_->setBackgroundColor(Qt::transparent);
  content.addSubview(ledImageView_);
  ledImageView_->makeConstraints([&](ui::ConstraintMaker& make) {
    make.size().equalTo(QSizeF(13, 10));
    // The mark and the name share this left edge, 65 from the avatar's own left edge.
    make.left().equalTo(*headImageView_).offset(65);
    make.bottom().equalTo(*headImageView_).offset(-10);
  });

  userNameLabel_ = clearLabel(nameColor, 15);
  content.addSubview(userNameLabel_);
  userNameLabel_->makeConstraints([&](ui::ConstraintMaker& make) {
    make.left().equalTo(*headImageView_).offset(65);
    make.top().equalTo(16);
  });

  dayValueLabel_ = clearLabel(nameColor, 13);
  content.addSubview(dayValueLabel_);
  dayValueLabel_->makeConstraints([&](ui::ConstraintMaker& make) {
    // Counted from the mark's left edge: the mark is 13 wide, so 2 remain between it and the
    // figure.
    make.left().equalTo(*ledImageView_).offset(15);
    make.centerY().equalTo(*ledImageView_);
  });

  monthValueLabel_ = clearLabel(nameColor, 15);
  content.addSubview(monthValueLabel_);
  monthValueLabel_->makeConstraints([&](ui::ConstraintMaker& make) {
    // Placed by its centre, 40 right of the row's middle, so a longer figure grows evenly to both
    // sides.
    make.centerX().equalTo(content).offset(40);
    make.centerY().equalTo(*userNameLabel_);
  });

  monthLabel_ = clearLabel(QVTool::colorWithHexString(QStringLiteral("#919191")), 13);
  monthLabel_->setText(QStringLiteral("月收益率"));
  content.addSubview(monthLabel_);
  monthLabel_->makeConstraints([&](ui::ConstraintMaker& make) {
    // Tied to the figure's centre, so the caption stays in the middle under it whatever the
    // figure's width; vertically it lines up with the mark and the day's figure.
    make.centerX().equalTo(*monthValueLabel_);
    make.centerY().equalTo(*ledImageView_);
  });

  followImageView_ = ui::View::create<ui::ImageView>();
  // As in UIKit, where image views ignore touches by default, the tap recognizer below needs this
  // switched on.
  followImageView_->setUserInteractionEnabled(true);
  content.addSubview(followImageView_);
  followImageView_->makeConstraints([&](ui::ConstraintMaker& make) {
    make.size().equalTo(QSizeF(23, 33));
    make.right().equalTo(-10);
    make.centerY().equalTo(content);
  });
  const auto tap = std::make_shared<ui::TapGestureRecognizer>();
  // Bound once for the row's lifetime, not with each fill, so reuse doesn't pile up recognizers
  // and one tap runs the block once.
  QVBind::gesture(*tap, this, &QVFollowCell::followTapped);
  followImageView_->addGestureRecognizer(tap);
}

void QVFollowCell::fillCellWithPushModel(std::shared_ptr<QVUser> user) {
  // Stored before the null test, so after a null user shownUser() is null and spread() passes this
  // row over.
  user_ = std::move(user);
  if (!user_) return;
  QVFriendAvatar::show(*headImageView_, user_->avatar_url);
  const auto best = user_->max_profit;
  // Narrowed as singleSignColor() does it, so the mark and the figure's colour agree: 1e-50
  // becomes zero and gets no mark and grey text. A missing profit counts as zero too.
  const double sign = best ? QVCommunityFigures::single(*best) : 0;
  // The empty image clears a mark left from the person the row showed before.
  ledImageView_->setImage(sign > 0   ? gfx::Image::named(QStringLiteral("qv_red_led"))
                          : sign < 0 ? gfx::Image::named(QStringLiteral("qv_green_led"))
                                     : gfx::Image());
  userNameLabel_->setText(user_->name.value_or(QString()));
  dayValueLabel_->setText(figure(best, 0));
  dayValueLabel_->setTextColor(QVCommunityFigures::singleSignColor(best));
  monthValueLabel_->setText(figure(user_->month_profit_rate, 2));
  monthValueLabel_->setTextColor(QVCommunityFigures::singleSignColor(user_->month_profit_rate));
  // Goes through the same method as a later update from spread(), so both pick the icon by one
  // rule.
  setFollowState(user_->follow);
}

// Changes the icon only; the record's `follow` flag is written by QVFollowAction when the answer
// arrives.
void QVFollowCell::setFollowState(bool followed) {
  followImageView_->setImage(
      gfx::Image::named(followed ? QStringLiteral("qv_follow") : QStringLiteral("qv_no_follow")));
}

void QVFollowCell::followTapped() {
  // Calling an empty std::function throws, so a tap before a block is set does nothing. Filling
  // the row doesn't replace the block, so one that captures a person has to be set again when the
  // row is reused.
  if (followBlock_) followBlock_();
}
