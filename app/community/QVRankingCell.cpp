/*
 * Builds a ranking row in initialize() and fills it from a user and the row's position. The badge
 * and the number are two views on the same spot, and fillCellWithQVPay() shows exactly one of
 * them. The other views are placed relative to the avatar or the arrow, so those two must be
 * created and added to the content view first.
 */
#include "app/community/QVRankingCell.h"

#include <QUrl>

#include "app/api/QVUser.h"
#include "app/core/QVTool.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/runtime/device.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/views/constraint.h"
#include "platform/ui/web/web_image.h"

QVRankingCell::QVRankingCell(ui::TableViewCellStyle style, const QString& reuseIdentifier, int)
    : ui::TableViewCell(style, reuseIdentifier) {}

void QVRankingCell::initialize() {
  ui::TableViewCell::initialize();
  screenWidth_ = rt::Device::current().screenSize().width();
  // Every length multiplied by s follows this factor, so the 48-point avatar becomes about 53
  // points on a 414-point-wide screen.
  sizeScale_ = screenWidth_ == 414 ? 1.104 : 1;
  const double s = sizeScale_;
  ui::View& content = *contentView();

  iconImageView_ = ui::View::create<ui::ImageView>();
  iconImageView_->setBackgroundColor(Qt::transparent);
  content.addSubview(iconImageView_);
  iconImageView_->makeConstraints([&](ui::ConstraintMaker& make) {
    make.size().equalTo(QSizeF(25 * s, 40 * s));
    make.left().equalTo(13 * s);
    make.top().equalTo(18 * s);
  });

  headImageView_ = ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("thumb.jpg")));
  headImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
  // Half of the avatar's 48·s side, which turns the square into a circle. The two must change
  // together, and clipping has to stay on or the picture would keep its corners.
  headImageView_->layer().setCornerRadius(24 * s);
  headImageView_->layer().setBorderWidth(1);
  headImageView_->layer().setBorderColor(Qt::white);
  headImageView_->setClipsToBounds(true);
  content.addSubview(headImageView_);
  headImageView_->makeConstraints([&](ui::ConstraintMaker& make) {
    make.size().equalTo(QSizeF(48 * s, 48 * s));
    make.left().equalTo(53 * s);
    make.top().equalTo(15 * s);
  });

  // The number stands where the badge it replaces stands.
  rankLabel_ = ui::View::create<ui::Label>();
  rankLabel_->setBackgroundColor(Qt::transparent);
  rankLabel_->setFont(gfx::Font::bold(20));
  rankLabel_->setTextColor(QVTool::colorWithHexString(QStringLiteral("#df301b")));
  content.addSubview(rankLabel_);
  rankLabel_->makeConstraints([&](ui::ConstraintMaker& make) {
    // The number is centred on the badge's axis, 25.5·s from the left (13 + 25 / 2), but takes its
    // height from the avatar so that it lines up with the name.
    make.centerX().equalTo(*iconImageView_);
    make.centerY().equalTo(*headImageView_);
  });

  nameLabel_ = ui::View::create<ui::Label>();
  nameLabel_->setBackgroundColor(Qt::transparent);
  nameLabel_->setFont(gfx::Font::system(16));
  nameLabel_->setTextColor(Qt::black);
  content.addSubview(nameLabel_);
  nameLabel_->makeConstraints([&](ui::ConstraintMaker& make) {
    // Measured from the avatar's left edge, not its right. At scale 1 the name starts at 53 + 59 =
    // 112, 11 points after the avatar ends at 101.
    make.left().equalTo(*headImageView_).offset(59);
    make.centerY().equalTo(*headImageView_);
  });

  arrowImage_ =
      ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("qv_arrow_right")));
  arrowImage_->setBackgroundColor(Qt::transparent);
  content.addSubview(arrowImage_);
  arrowImage_->makeConstraints([&](ui::ConstraintMaker& make) {
    make.size().equalTo(QSizeF(7 * s, 7 * s));
    make.right().equalTo(-30 * s);
    make.centerY().equalTo(*headImageView_);
  });

  transListLabel_ = ui::View::create<ui::Label>();
  transListLabel_->setBackgroundColor(Qt::transparent);
  transListLabel_->setText(QStringLiteral("交易记录"));
  transListLabel_->setTextColor(QVTool::colorWithHexString(QStringLiteral("#8c8a8a")));
  transListLabel_->setFont(gfx::Font::system(14 * s));
  content.addSubview(transListLabel_);
  transListLabel_->makeConstraints([&](ui::ConstraintMaker& make) {
    // Measured from the arrow's right edge: with a 7-point arrow at scale 1, the text ends 18
    // points before the arrow begins.
    make.right().equalTo(*arrowImage_).offset(-25);
    make.centerY().equalTo(*headImageView_);
  });
}

void QVRankingCell::fillCellWithQVPay(const QVUser& record, const ui::IndexPath& path) {
  static const QString badges[] = {QStringLiteral("qv_gold_badge"), QStringLiteral("qv_blue_badge"),
                                   QStringLiteral("qv_gray_badge")};
  // Also guards the array access below, which has entries for rows 0 to 2 only.
  const bool badged = path.row >= 0 && path.row < 3;
  // Both views are switched on each fill, because a reused cell may come from the other kind of
  // row.
  iconImageView_->setHidden(!badged);
  if (badged) iconImageView_->setImage(gfx::Image::named(badges[path.row]));
  rankLabel_->setHidden(badged);
  // Rows count from 0, so row 3 shows "4". Widening before the addition keeps the largest row
  // number from overflowing.
  rankLabel_->setText(QString::number(static_cast<qint64>(path.row) + 1));
  // A user without an avatar address yields an empty URL. thumb.jpg is passed along as the picture
  // to show until another is loaded.
  ui::setImageWithURL(*headImageView_, QUrl(record.avatar_url.value_or(QString())),
                      gfx::Image::named(QStringLiteral("thumb.jpg")));
  nameLabel_->setText(record.name.value_or(QString()));
}
