/*
 * Lays out one product row once, in initialize(), and refills its five labels through
 * fillCellWithQVTrans(). Name and symbol are stacked at the left, the count and the win rate sit
 * on either side of the middle, and the average return is held to the right edge. Because cells
 * are reused, each fill sets every text and both rate colours, so nothing of the previous product
 * remains.
 */
#include "app/community/QVRankTransCell.h"

#include "app/api/QVProduct.h"
#include "app/base/QVSizeScale.h"
#include "app/community/QVCommunityFigures.h"
#include "app/core/QVTool.h"
#include "platform/graphics/font.h"
#include "platform/runtime/device.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/constraint.h"

namespace {

// Gives the label what all five share, a clear background and a colour. The caller still has to
// set the font, add the label to the content view and constrain it.
std::shared_ptr<ui::Label> clearLabel(const QColor& color) {
  auto label = ui::View::create<ui::Label>();
  label->setBackgroundColor(Qt::transparent);
  label->setTextColor(color);
  return label;
}

}  // namespace

QVRankTransCell::QVRankTransCell(ui::TableViewCellStyle style, const QString& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {}

void QVRankTransCell::initialize() {
  ui::TableViewCell::initialize();
  const double width = rt::Device::current().screenSize().width();
  // The scale is derived from the same width that sizes the name column below, so the two cannot
  // disagree.
  scale_ = QVSizeScaleForWidth(width);
  const double s = scale_;
  ui::View& content = *contentView();

  nameLabel_ = clearLabel(QVTool::colorWithHexString(QStringLiteral("#333333")));
  nameLabel_->setFont(gfx::Font::system(15 * s));
  nameLabel_->setNumberOfLines(1);
  nameLabel_->setLineBreakMode(gfx::LineBreakMode::TruncateTail);
  content.addSubview(nameLabel_);
  nameLabel_->makeConstraints([&](ui::ConstraintMaker& make) {
    make.left().equalTo(15 * s);
    make.top().equalTo(12 * s);
    // A quarter of the screen, 80 points on a 320-point one. The fixed width makes a long name end
    // in an ellipsis instead of running into the trade count.
    make.width().equalTo(width / 4);
  });

  symbolLabel_ = clearLabel(QVTool::colorWithHexString(QStringLiteral("#999999")));
  symbolLabel_->setFont(gfx::Font::system(11 * s));
  content.addSubview(symbolLabel_);
  symbolLabel_->makeConstraints([&](ui::ConstraintMaker& make) {
    make.left().equalTo(15 * s);
    // Offsets from the bottom and right edges are negative to point inward: in a row 54·s high the
    // symbol ends at 43·s.
    make.bottom().equalTo(-11 * s);
  });

  transCount_ = clearLabel(QVTool::colorWithHexString(QStringLiteral("#333333")));
  transCount_->setFont(gfx::Font::system(14 * s));
  content.addSubview(transCount_);
  transCount_->makeConstraints([&](ui::ConstraintMaker& make) {
    make.centerX().equalTo(content).offset(-40 * s);
    make.centerY().equalTo(content);
  });

  dayLabel_ = clearLabel(QVTool::colorWithHexString(QStringLiteral("#999999")));
  dayLabel_->setFont(gfx::Font::system(13));
  content.addSubview(dayLabel_);
  dayLabel_->makeConstraints([&](ui::ConstraintMaker& make) {
    make.centerX().equalTo(content).offset(40);
    make.centerY().equalTo(content);
  });

  averLabel_ = clearLabel(QVTool::colorWithHexString(QStringLiteral("#999999")));
  averLabel_->setFont(gfx::Font::system(14 * s));
  content.addSubview(averLabel_);
  averLabel_->makeConstraints([&](ui::ConstraintMaker& make) {
    make.right().equalTo(-15 * s);
    make.centerY().equalTo(content);
  });
}

void QVRankTransCell::fillCellWithQVTrans(const QVProduct* product) {
  using namespace QVCommunityFigures;
  const QString none = missing();
  // A product that lacks a name or symbol leaves that label blank, while no product at all shows
  // the missing mark.
  nameLabel_->setText(product ? product->name.value_or(QString()) : none);
  symbolLabel_->setText(product ? product->symbol.value_or(QString()) : none);
  // Only an absent count shows the missing mark; a count of zero is printed as "0".
  transCount_->setText(product && product->ptrade_count ? QString::number(*product->ptrade_count)
                                                        : none);
  // dayLabel_ carries the win rate. An absent rate stays an empty optional, and the same value
  // goes to percent() and signColor(), so text and colour always describe the same figure.
  const auto winRate = product ? product->win_rate : std::nullopt;
  dayLabel_->setText(percent(winRate, 2));
  dayLabel_->setTextColor(signColor(winRate));
  const auto average = product ? product->avg_rate : std::nullopt;
  averLabel_->setText(percent(average, 2));
  averLabel_->setTextColor(signColor(average));
}
