/*
 * Shows one competition as a row with a state icon, two lines of text and an arrow.
 * cellWithTableView() hands out a reused or new cell, setItem() fills it, and layoutSubviews()
 * places the views from the size of the current images and the measured height of the texts. Since
 * a cell can be reused, setItem() replaces the icon and both texts for each non-null item.
 */
#include "app/rewards/QVMatchListCell.h"

#include "app/core/QVTool.h"
#include "app/rewards/QVMatchGroups.h"
#include "app/rewards/QVRewardsScreenHeight.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"

namespace {

constexpr double kIconLeft = 20;
constexpr double kTextGap = 15;
constexpr double kArrowRight = 5;

// The three state icons, each loaded once.
const gfx::Image& stateImage(double state) {
  // All four images are created on the first call, whichever state it asks for. Being static, they
  // outlive the call, which lets the function return a reference.
  static const gfx::Image notStarted = gfx::Image::named(QStringLiteral("act_ico_gra_will"));
  static const gfx::Image running = gfx::Image::named(QStringLiteral("act_ico_gra"));
  static const gfx::Image ended = gfx::Image::named(QStringLiteral("act_ico_gra_ed"));
  static const gfx::Image none;
  if (state == -1) return ended;
  if (state == 1) return running;
  if (state == 0) return notStarted;
  return none;
}

}  // namespace

std::shared_ptr<QVMatchListCell> QVMatchListCell::cellWithTableView(ui::TableView& tableView) {
  // The cast gives null both when the table has no free cell and when the free one is of another
  // type; either way a new cell is made below.
  if (auto free = std::dynamic_pointer_cast<QVMatchListCell>(
          tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier)))
    return free;
  return ui::View::create<QVMatchListCell>(ui::TableViewCellStyle::Default, kReuseIdentifier);
}

QVMatchListCell::QVMatchListCell(ui::TableViewCellStyle style, const QString& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {}

QVMatchListCell::~QVMatchListCell() = default;

void QVMatchListCell::initialize() {
  ui::TableViewCell::initialize();
  // Read once when the cell is built, so the font sizes stay with the cell through every reuse.
  const bool small = QVRewardsScreenHeight::isShort();
  stateIcon_ = ui::View::create<ui::ImageView>();
  titleLabel_ = ui::View::create<ui::Label>();
  titleLabel_->setTextColor(QVTool::colorWithHexString(QStringLiteral("#333333")));
  titleLabel_->setFont(gfx::Font::system(small ? 15 : 17));
  timeLabel_ = ui::View::create<ui::Label>();
  timeLabel_->setTextColor(QVTool::colorWithHexString(QStringLiteral("#999999")));
  timeLabel_->setFont(gfx::Font::system(small ? 13 : 15));
  arrow_ = ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("act_ico_next")));
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{stateIcon_, titleLabel_,
                                                                           timeLabel_, arrow_})
    contentView()->addSubview(view);
}

void QVMatchListCell::setItem(std::shared_ptr<QVMatchItem> item) {
  item_ = std::move(item);
  // A null item is stored, but the icon and texts of the previous one stay on the cell.
  if (!item_) return;
  // The 2 stands for a missing state: it equals none of the states that stateImage() knows, so it
  // selects the empty image.
  stateIcon_->setImage(stateImage(item_->state.value_or(2)));
  titleLabel_->setText(item_->title);
  timeLabel_->setText(item_->time);
  // The next icon may have another size and the texts other heights, and the frames depend on
  // both.
  setNeedsLayout();
}

void QVMatchListCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF area = contentView()->bounds();
  const double middle = area.height() / 2;
  const QSizeF icon = stateIcon_->image().size();
  stateIcon_->setFrame(QRectF(kIconLeft, middle - icon.height() / 2, icon.width(), icon.height()));
  const QSizeF arrow = arrow_->image().size();
  arrow_->setFrame(QRectF(area.width() - kArrowRight - arrow.width(), middle - arrow.height() / 2,
                          arrow.width(), arrow.height()));
  const double left = kIconLeft + icon.width() + kTextGap;
  // Reads the arrow's frame, so the arrow must be placed first. In a row 320 wide with an icon 40
  // wide and an arrow 8 wide, the text starts at 75 and the arrow at 307, which leaves 307 - 5 -
  // 75 = 227. The lower bound of 0 keeps a very narrow row from giving a negative width.
  const double width = std::max(0.0, arrow_->frame().left() - 5 - left);
  const double titleHeight = titleLabel_->sizeThatFits(QSizeF(width, 100)).height();
  // The title ends 2 above the middle and the period starts 2 below it, so the gap is 4 whatever
  // the text heights. In a row 60 high, a title 20 high runs from 8 to 28 and the period starts at
  // 32.
  titleLabel_->setFrame(QRectF(left, middle - 2 - titleHeight, width, titleHeight));
  const double timeHeight = timeLabel_->sizeThatFits(QSizeF(width, 100)).height();
  timeLabel_->setFrame(QRectF(left, middle + 2, width, timeHeight));
}
