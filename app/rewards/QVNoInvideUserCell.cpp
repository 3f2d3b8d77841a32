/*
 * Builds a table row with a centred picture above one line of grey text. cellWithTableView gets
 * the row, reused or new; initialize creates the two parts, and layoutSubviews places them from
 * the picture's own size.
 */
#include "app/rewards/QVNoInvideUserCell.h"

#include "app/core/QVTool.h"
#include "app/rewards/QVRewardsInterfaceFiles.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"

std::shared_ptr<QVNoInvideUserCell> QVNoInvideUserCell::cellWithTableView(
    ui::TableView& tableView) {
  // One name serves as both the reuse identifier and the interface file's name; the constructor
  // hands the same name to the base class.
  return QVRewardsInterfaceFiles::cellWithTableView<QVNoInvideUserCell>(tableView, kName, kName);
}

QVNoInvideUserCell::QVNoInvideUserCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kName) {}

QVNoInvideUserCell::~QVNoInvideUserCell() = default;

void QVNoInvideUserCell::initialize() {
  ui::TableViewCell::initialize();
  setBackgroundColor(Qt::white);
  picture_ = ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("rec_no_user")));
  auto caption = ui::View::create<ui::Label>();
  caption->setText(QStringLiteral("还没有好友接受邀请"));
  caption->setFont(gfx::Font::system(14));
  caption->setTextColor(QVTool::colorWithHexString(QStringLiteral("#999999")));
  caption->setTextAlignment(gfx::TextAlignment::Center);
  caption_ = caption;
  contentView()->addSubview(picture_);
  contentView()->addSubview(caption_);
}

void QVNoInvideUserCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF area = contentView()->bounds();
  // The static cast holds because initialize stores an ImageView in picture_, though the field is
  // typed as a plain view.
  const QSizeF picture = std::static_pointer_cast<ui::ImageView>(picture_)->image().size();
  picture_->setFrame(
      QRectF(area.center().x() - picture.width() / 2, 30, picture.width(), picture.height()));
  // The caption follows the picture's height: a picture 60 high ends at 90 and puts the caption at
  // 104.
  caption_->setFrame(QRectF(0, picture_->frame().bottom() + 14, area.width(), 20));
}
