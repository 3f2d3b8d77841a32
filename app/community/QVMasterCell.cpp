/*
 * Lays out and fills one row of a ranking of masters. initialize() builds the views once, in sizes
 * multiplied by a common scale; setRank() then refills them for each master the row is given, so
 * everything it shows must be set anew each time. The rank type, fixed at construction, chooses
 * monthly or overall figures. The last-trade text is worked out off the main thread and is
 * accepted only if the row still shows the same master. Taps on the follow button are passed to a
 * block.
 */
#include "app/community/QVMasterCell.h"

#include <QUrl>
#include <utility>

#include "app/api/QVUser.h"
#include "app/base/QVSizeScale.h"
#include "app/community/QVCommunityFigures.h"
#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "app/core/widgets/UIViewExtension.h"
#include "app/session/QVLogin.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/device.h"
#include "platform/runtime/dispatch.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/views/constraint.h"
#include "platform/ui/web/web_image.h"

namespace {

QColor grey() {
  return QVTool::colorWithHexString(QStringLiteral("#999999"));
}

// The size is used as given, so callers multiply it by the scale themselves.
std::shared_ptr<ui::Label> clearLabel(const QColor& color, double fontSize) {
  auto label = ui::View::create<ui::Label>();
  label->setBackgroundColor(Qt::transparent);
  label->setTextColor(color);
  label->setFont(gfx::Font::system(fontSize));
  return label;
}

// "最后交易:" and how long ago the stamp lies before `now`, or "--" without a stamp.
QString lastTradeText(const std::optional<QString>& stamp, const QDateTime& now) {
  const QString ago = stamp ? QVTool::intervalToCurrentDate(QVTool::dateWithString(*stamp), now)
                            : QVCommunityFigures::missing();
  return QStringLiteral("最后交易:%1").arg(ago);
}

}  // namespace

// Only stores the rank type. The views are made in initialize(), which must have run before
// setRank() touches them.
QVMasterCell::QVMasterCell(ui::TableViewCellStyle style, const QString& reuseIdentifier,
                           int rankType)
    : ui::TableViewCell(style, reuseIdentifier), rankType_(rankType) {}

void QVMasterCell::initialize() {
  ui::TableViewCell::initialize();
  // Set before anything else, because addHairlines() and addFollowButton() read it too.
  scale_ = QVSizeScale();
  const double s = scale_;
  setBackgroundColor(Qt::white);
  ui::View& content = *contentView();
  // The lines go in first and so lie beneath the views added after them.
  addHairlines();

  leftImageView_ = ui::View::create<ui::ImageView>();
  leftImageView_->setBackgroundColor(Qt::transparent);
  content.addSubview(leftImageView_);
  leftImageView_->makeConstraints([&](ui::ConstraintMaker& make) {
    make.size().equalTo(QSizeF(49 * s, 49 * s));
    make.left().equalTo(0);
    // Starts below the 0.5-point line along the row's top edge.
    make.top().equalTo(0.5);
  });

  headImageView_ = ui::View::create<ui::ImageView>();
  headImageView_->setBackgroundColor(Qt::transparent);
  headImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
  // Half of the 56-point side, so the clipped picture is a circle at any scale.
  headImageView_->layer().setCornerRadius(28 * s);
  headImageView_->setClipsToBounds(true);
  content.addSubview(headImageView_);
  headImageView_->makeConstraints([&](ui::ConstraintMaker& make) {
    make.size().equalTo(QSizeF(56 * s, 56 * s));
    make.top().equalTo(15 * s);
    make.left().equalTo(30 * s);
  });

  nameLabel_ = clearLabel(QVTool::colorWithHexString(QStringLiteral("#333333")), 16 * s);
  content.addSubview(nameLabel_);
  nameLabel_->makeConstraints([&](ui::ConstraintMaker& make) {
    make.width().equalTo(nameWidth());
    make.top().equalTo(24 * s);
    // Measured from the picture's left edge, not its right: at scale 1 the name starts at 30 +
    // 72.5 = 102.5, which is 16.5 past the picture's end at 86.
    make.left().equalTo(*headImageView_).offset(72.5 * s);
  });

  lastTimeLabel_ = clearLabel(grey(), 14 * s);
  content.addSubview(lastTimeLabel_);
  lastTimeLabel_->makeConstraints([&](ui::ConstraintMaker& make) {
    make.top().equalTo(*nameLabel_, ui::LayoutAttribute::Bottom).offset(5 * s);
    make.left().equalTo(*nameLabel_);
  });

  earningValueLabel_ = clearLabel(grey(), 18 * s);
  earningLabel_ = clearLabel(grey(), 14 * s);
  winningLabel_ = clearLabel(grey(), 14 * s);
  winningValueLabel_ = clearLabel(grey(), 16 * s);
  tradesNumLabel_ = clearLabel(grey(), 14 * s);
  tradesNumValueLabel_ = clearLabel(grey(), 16 * s);
  // All six are added before any is constrained, since their constraints refer to one another and
  // to the labels above.
  for (const auto& label : {earningValueLabel_, earningLabel_, winningLabel_, winningValueLabel_,
                            tradesNumLabel_, tradesNumValueLabel_})
    content.addSubview(label);
  earningValueLabel_->makeConstraints([&](ui::ConstraintMaker& make) {
    make.right().equalTo(-20 * s);
    make.bottom().equalTo(*nameLabel_);
  });
  // The value is pinned to the right and its width follows its text; the caption stays centred
  // under it and shares the last-trade line's bottom.
  earningLabel_->makeConstraints([&](ui::ConstraintMaker& make) {
    make.centerX().equalTo(*earningValueLabel_);
    make.bottom().equalTo(*lastTimeLabel_);
  });
  winningLabel_->makeConstraints([&](ui::ConstraintMaker& make) {
    make.left().equalTo(39 * s);
    make.bottom().equalTo(-14 * s);
  });
  // The lower half is built upwards: the caption sits 14 from the row's bottom and the value 4
  // above the caption, both scaled. The trade count borrows these two bottoms, so its texts line
  // up with them.
  winningValueLabel_->makeConstraints([&](ui::ConstraintMaker& make) {
    make.centerX().equalTo(*winningLabel_);
    make.bottom().equalTo(*winningLabel_, ui::LayoutAttribute::Top).offset(-4 * s);
  });
  tradesNumLabel_->makeConstraints([&](ui::ConstraintMaker& make) {
    make.centerX().equalTo(content);
    make.bottom().equalTo(*winningLabel_);
  });
  tradesNumValueLabel_->makeConstraints([&](ui::ConstraintMaker& make) {
    make.centerX().equalTo(content);
    make.bottom().equalTo(*winningValueLabel_);
  });
  addFollowButton();
}

void QVMasterCell::addHairlines() {
  const double s = scale_;
  const double width = rt::Device::current().screenSize().width();
  ui::View& content = *contentView();
  const QColor color = QVTool::colorWithHexString(QStringLiteral("#dddddd"));
  const auto line = [&](const std::function<void(ui::ConstraintMaker&)>& place) {
    auto made = ui::View::create<ui::View>();
    made->setBackgroundColor(color);
    content.addSubview(made);
    made->makeConstraints(place);
  };
  line([&](ui::ConstraintMaker& make) {
    make.size().equalTo(QSizeF(width, 0.5));
    make.top().left().equalTo(0);
  });
  // Separates the person from the figures. At scale 1 it lies at 83, 12 below the picture's end at
  // 71, and the width less 40 leaves 20 free on both sides.
  line([&](ui::ConstraintMaker& make) {
    make.size().equalTo(QSizeF(width - 40 * s, 0.5));
    make.top().equalTo(83 * s);
    make.left().equalTo(20 * s);
  });
  line([&](ui::ConstraintMaker& make) {
    make.size().equalTo(QSizeF(width, 0.5));
    make.bottom().left().equalTo(0);
  });
}

void QVMasterCell::addFollowButton() {
  const double s = scale_;
  followBtn_ = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  followBtn_->setBackgroundColor(QVTool::redColor());
  followBtn_->setTitle(QStringLiteral("关注"), ui::ControlState::Normal);
  followBtn_->setTitleColor(Qt::white, ui::ControlState::Normal);
  followBtn_->titleLabel()->setFont(gfx::Font::system(17 * s));
  UIViewExtension::setupCorners(*followBtn_, 5 * s);
  contentView()->addSubview(followBtn_);
  followBtn_->makeConstraints([&](ui::ConstraintMaker& make) {
    make.size().equalTo(QSizeF(70 * s, 28 * s));
    make.right().equalTo(-20 * s);
    make.bottom().equalTo(-18 * s);
  });
  // Connected once, for every master the row will show.
  QVBind::control(*followBtn_, ui::ControlEvent::TouchUpInside, this, &QVMasterCell::followFriend);
}

// Picks the name's width from exact screen heights: 568 gives 70, 667 gives 120, and a height not
// listed, such as 736, gives 130. The result goes into the constraint without the row's scale.
double QVMasterCell::nameWidth() {
  const double height = rt::Device::current().screenSize().height();
  if (height == 480 || height == 568) return 70;
  if (height == 667) return 120;
  return 130;
}

void QVMasterCell::setRank(std::shared_ptr<QVUser> master) {
  rank_ = std::move(master);
  // A null master leaves the views as they were, but since rank_ is already cleared, a last-trade
  // text still under way is dropped.
  if (!rank_) return;
  setFollowState(rank_->follow);
  // Set for every master, so a reused row that hid the button for the user's own entry can show it
  // again for the next.
  followBtn_->setHidden(
      QVLogin::isSelfYESOrNO(rank_->id ? QString::number(*rank_->id) : QString()));
  showName();
  showLastTrade();
  ui::setImageWithURL(*headImageView_, QUrl(rank_->avatar_url.value_or(QString())),
                      gfx::Image::named(QStringLiteral("thumb.jpg")));
  showFigures();
  // Pads the rank to two digits: 7 loads "mat_rank_num_07" and 12 loads "mat_rank_num_12".
  leftImageView_->setImage(gfx::Image::named(
      QStringLiteral("mat_rank_num_%1").arg(rank_->rank, 2, 10, QLatin1Char('0'))));
}

void QVMasterCell::showName() {
  QVTool::formatFontSize(*nameLabel_, rank_->name.value_or(QString()), 16 * scale_,
                         gfx::LineBreakMode::TruncateTail);
  // Set after formatFontSize(), so the limit of one line holds whatever that helper does to the
  // label.
  nameLabel_->setNumberOfLines(1);
}

void QVMasterCell::showLastTrade() {
  // Nothing of the master the row showed before stays while the new text is worked out.
  lastTimeLabel_->setText(QString());
  const std::shared_ptr<QVUser> shown = rank_;
  const std::weak_ptr<ui::View> row = weak_from_this();
  // The background step gets its own copies of the stamp and the time and touches no view; the
  // label is written in the second step, on the main thread.
  rt::dispatch::globalThenMain([stamp = shown->last_order_at,
                                now = rt::clock().wallTime()] { return lastTradeText(stamp, now); },
                               [row, shown](QString text) {
                                 const auto cell =
                                     std::static_pointer_cast<QVMasterCell>(row.lock());
                                 // If the row was given master B while A's text was being worked
                                 // out, A's text is dropped. The callback holds A itself, so its
                                 // address cannot be taken by a new master and the pointer
                                 // comparison stays reliable.
                                 if (!cell || cell->rank_ != shown) return;
                                 cell->lastTimeLabel_->setText(text);
                               });
}

void QVMasterCell::showFigures() {
  using namespace QVCommunityFigures;
  const QVUser& master = *rank_;
  // Type 0 means monthly figures, any other value overall ones. The slots also swap meaning:
  // monthly puts profit in the large right-hand label and the winning rate at the lower left,
  // while overall puts the winning rate on the right and profit at the left. The label names match
  // only the monthly case.
  const bool monthly = rankType_ == 0;
  const QString first =
      singlePercent(monthly ? master.month_profit_rate : master.winning_percentage, 2);
  earningValueLabel_->setText(first);
  // The colour is derived from the formatted text, so it is always set together with it.
  earningValueLabel_->setTextColor(colorOfText(first));
  earningLabel_->setText(monthly ? QStringLiteral("月收益") : QStringLiteral("总胜率"));

  const QString second =
      percent(monthly ? master.month_winning_percentage : master.total_profit_rate, 2);
  winningValueLabel_->setText(second);
  winningValueLabel_->setTextColor(colorOfText(second));
  winningLabel_->setText(monthly ? QStringLiteral("月胜率") : QStringLiteral("总收益"));

  const auto count = monthly ? master.month_trade_count : master.trade_count;
  // A count of 0 is shown as "0"; a missing one leaves the value blank while its caption stays.
  tradesNumValueLabel_->setText(count ? QString::number(*count) : QString());
  tradesNumLabel_->setText(monthly ? QStringLiteral("月交易次数") : QStringLiteral("总交易次数"));
}

// Sets colour, title and touch handling for both states, because a reused row may come from
// either. A followed master's button takes no taps, so this row can follow but not unfollow.
void QVMasterCell::setFollowState(bool followed) {
  followState_ = followed;
  followBtn_->setBackgroundColor(followed ? QVTool::colorWithHexString(QStringLiteral("#d6d6d6"))
                                          : QVTool::redColor());
  followBtn_->setTitle(followed ? QStringLiteral("已关注") : QStringLiteral("关注"),
                       ui::ControlState::Normal);
  followBtn_->setUserInteractionEnabled(!followed);
}

void QVMasterCell::followFriend() {
  // Without a block a tap has no effect. The button's look is not changed here but in
  // setFollowState().
  if (followBlock_) followBlock_();
}
