/*
 * Lays out one order as an icon and three labels in a single line. initialize() builds the views
 * and their constraints, and fillCellWithQVTransDetail() afterwards changes only their contents. A
 * reused cell still holds the previous order's values, so each fill sets the image, all three
 * texts and the colour of the return.
 */
#include "app/community/QVProDetailCell.h"

#include "app/api/QVOrder.h"
#include "app/base/QVSizeScale.h"
#include "app/community/QVCommunityFigures.h"
#include "app/core/QVTool.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/constraint.h"

namespace {

// The label comes back without a parent or constraints; the caller has to add it before
// constraining it against other views.
std::shared_ptr<ui::Label> clearLabel(const QColor& color, double fontSize) {
  auto label = ui::View::create<ui::Label>();
  label->setBackgroundColor(Qt::transparent);
  label->setTextColor(color);
  label->setFont(gfx::Font::system(fontSize));
  return label;
}

// "yyyy-MM-dd HH:mm" in the device's zone; empty for a stamp that cannot be read.
QString shownTime(const QString& stamp) {
  // The hour and even the day may differ from the stamp's own: 20:00 UTC reads 04:00 of the next
  // day in a zone eight hours ahead.
  const QDateTime date = QVTool::dateWithString(stamp);
  return date.isValid() ? date.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                        : QString();
}

}  // namespace

const QString QVProDetailCell::kReuseIdentifier = QStringLiteral("PayListCellID");

QVProDetailCell::QVProDetailCell(ui::TableViewCellStyle style, const QString& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {}

void QVProDetailCell::initialize() {
  ui::TableViewCell::initialize();
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  const double s = QVSizeScale();
  ui::View& content = *contentView();

  auto line = ui::View::create<ui::View>();
  line->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#eeeeee")));
  content.addSubview(line);
  line->makeConstraints([](ui::ConstraintMaker& make) {
    make.left().top().right().equalTo(0);
    make.height().equalTo(0.5);
  });

  typeImageView_ = ui::View::create<ui::ImageView>();
  typeImageView_->setBackgroundColor(Qt::transparent);
  content.addSubview(typeImageView_);
  // The icon touches the left edge and is 19·s wide, so the price, which starts at 38·s, leaves a
  // gap of 19·s after it.
  typeImageView_->makeConstraints([&](ui::ConstraintMaker& make) {
    make.size().equalTo(QSizeF(19 * s, 22.5 * s));
    make.left().equalTo(0);
    make.centerY().equalTo(content);
  });

  priceLabel_ = clearLabel(QVTool::colorWithHexString(QStringLiteral("#333333")), 14 * s);
  content.addSubview(priceLabel_);
  priceLabel_->makeConstraints([&](ui::ConstraintMaker& make) {
    make.left().equalTo(38 * s);
    make.centerY().equalTo(*typeImageView_);
  });

  yieldLabel_ = clearLabel(QVTool::colorWithHexString(QStringLiteral("#999999")), 14 * s);
  content.addSubview(yieldLabel_);
  // The centre lies 20·s left of the cell's middle, the same offset that
  // QVProTransListViewController gives the title 收益率. Change both together or the column drifts
  // from its title.
  yieldLabel_->makeConstraints([&](ui::ConstraintMaker& make) {
    make.centerX().equalTo(content).offset(-20 * s);
    make.centerY().equalTo(*priceLabel_);
  });

  timeLabel_ = clearLabel(Qt::black, 14 * s);
  timeLabel_->setTextAlignment(gfx::TextAlignment::Center);
  content.addSubview(timeLabel_);
  timeLabel_->makeConstraints([&](ui::ConstraintMaker& make) {
    make.right().equalTo(-15 * s);
    make.centerY().equalTo(content);
  });
}

void QVProDetailCell::fillCellWithQVTransDetail(const QVOrder& order) {
  using namespace QVCommunityFigures;
  // Only the exact text 买入 counts as a purchase; any other side name gets the sell icon.
  const bool bought = order.side_name == QStringLiteral("买入");
  typeImageView_->setImage(gfx::Image::named(bought ? QStringLiteral("qv_rec_ico_buy")
                                                    : QStringLiteral("qv_rec_ico_sell")));
  // Six decimals of the double: 1234.5678 shows 1234.567800.
  priceLabel_->setText(order.avg_px ? QVTool::getRoundFloat(*order.avg_px, 6)
                                    : QStringLiteral("--,"));
  yieldLabel_->setText(percent(order.profit_rate, 2));
  // Text and colour are taken from the same rate, so they have to be set together.
  yieldLabel_->setTextColor(signColor(order.profit_rate));
  // An order without a stamp shows the missing() text, whereas a stamp that cannot be read leaves
  // the label empty.
  timeLabel_->setText(order.last_updated ? shownTime(*order.last_updated) : missing());
}
