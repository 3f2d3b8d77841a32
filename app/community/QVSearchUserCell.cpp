/*
 * Shows one found user with a follow button and keeps that user, so that follow code can ask the
 * row whom it shows. initialize() builds the fixed parts, and fillCellWithUser() sets the texts,
 * the name's size and the button. A tap only runs the block given from outside; the button's look
 * changes when someone calls setFollowState().
 */
#include "app/community/QVSearchUserCell.h"

#include "app/api/QVUser.h"
#include "app/base/QVSizeScale.h"
#include "app/community/QVCommunityFigures.h"
#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "app/session/QVLogin.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/constraint.h"

const QString QVSearchUserCell::kReuseIdentifier = QStringLiteral("cellID");

QVSearchUserCell::QVSearchUserCell(ui::TableViewCellStyle style, const QString& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {}

void QVSearchUserCell::initialize() {
  ui::TableViewCell::initialize();
  scale_ = QVSizeScale();
  const double s = scale_;
  ui::View& content = *contentView();

  headView_ = ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("qv_time_icon")));
  headView_->setBackgroundColor(Qt::transparent);
  content.addSubview(headView_);
  headView_->makeConstraints([&](ui::ConstraintMaker& make) {
    make.size().equalTo(QSizeF(17 * s, 17 * s));
    make.left().equalTo(15 * s);
    make.centerY().equalTo(content);
  });

  // The name gets no constraints yet, because its size depends on the text; fillCellWithUser()
  // sets them.
  nameLabel_ = ui::View::create<ui::Label>();
  content.addSubview(nameLabel_);
  monthLabel_ = ui::View::create<ui::Label>();
  content.addSubview(monthLabel_);
  monthLabel_->makeConstraints([&](ui::ConstraintMaker& make) {
    make.centerY().equalTo(content);
    make.centerX().equalTo(content).offset(10 * s);
  });

  followBtn_ = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  followBtn_->titleLabel()->setFont(gfx::Font::system(13));
  // The negative left inset pulls the title back toward the icon.
  followBtn_->setTitleEdgeInsets(ui::EdgeInsets{0, -50 * s, 0, 0});
  content.addSubview(followBtn_);
  followBtn_->makeConstraints([&](ui::ConstraintMaker& make) {
    make.width().equalTo(70 * s);
    // As tall as the row, so a tap above or below the text still counts.
    make.height().equalTo(content);
    make.right().equalTo(-15 * s);
    make.centerY().equalTo(content);
  });
  QVBind::control(*followBtn_, ui::ControlEvent::TouchUpInside, this, &QVSearchUserCell::follow);
}

// The user is stored before the test, so a null one makes shownUser() return null while the labels
// and button keep their last content.
void QVSearchUserCell::fillCellWithUser(std::shared_ptr<QVUser> user) {
  user_ = std::move(user);
  if (!user_) return;
  const double s = scale_;
  // The name's label is its text's width and 5 points more.
  const QSizeF name = QVTool::formatFontSize(*nameLabel_, user_->name.value_or(QString()), 15);
  // Remade rather than added to, since a reused cell still holds the size of the previous name and
  // two sizes would conflict. The name starts at 50·s (15 + 35), which is 18·s after the icon
  // ends.
  nameLabel_->remakeConstraints([&](ui::ConstraintMaker& make) {
    make.size().equalTo(QSizeF(name.width() + 5, name.height()));
    make.left().equalTo(*headView_).offset(35 * s);
    make.centerY().equalTo(*headView_);
  });
  const QString rate = user_->month_profit_rate
                           ? QVCommunityFigures::numberText(*user_->month_profit_rate)
                           : QVCommunityFigures::missing();
  // Only %1 is replaced and the last percent sign is literal: a rate text of 3.5 reads "3.5%", a
  // missing one "--%".
  QVTool::formatFontSize(*monthLabel_, QStringLiteral("月收益率 %1%").arg(rate), 15);
  setFollowState(user_->follow);
  // Set on each fill, as a reused cell may last have shown the signed-in user with the button
  // hidden.
  followBtn_->setHidden(
      QVLogin::isSelfYESOrNO(user_->id ? QString::number(*user_->id) : QString()));
}

// Changes the button and followState_ only; user_->follow is left to the caller. It can therefore
// restyle a visible row without filling it again.
void QVSearchUserCell::setFollowState(bool followed) {
  followState_ = followed;
  followBtn_->setImage(gfx::Image::named(followed ? QStringLiteral("qv_ico_fra_added")
                                                  : QStringLiteral("qv_ico_fra_add")),
                       ui::ControlState::Normal);
  followBtn_->setTitle(followed ? QStringLiteral("已关注") : QStringLiteral("关 注"),
                       ui::ControlState::Normal);
  followBtn_->setTitleColor(
      QVTool::colorWithHexString(followed ? QStringLiteral("#666666") : QStringLiteral("#ec3627")),
      ui::ControlState::Normal);
}

void QVSearchUserCell::follow() {
  // The block is optional, and without one a tap has no effect.
  if (followBlock_) followBlock_();
}
