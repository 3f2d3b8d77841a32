/*
 * Shows a product's name and symbol on the left and three captioned figures beside them.
 * initialize() builds the labels once, and fill() writes the values each time the cell is used.
 * Each figure is centred on its caption, and the figures share the name's bottom edge, so moving
 * the name or a caption moves the figures with it. A null product is allowed and gives blank names
 * with placeholder figures.
 */
#include "app/community/QVProTransSummaryCell.h"

#include "app/api/QVProduct.h"
#include "app/base/QVSizeScale.h"
#include "app/community/QVCommunityFigures.h"
#include "app/core/QVTool.h"
#include "app/core/UILabelCreat.h"
#include "platform/graphics/font.h"
#include "platform/runtime/device.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/constraint.h"

namespace {

std::shared_ptr<ui::Label> clearLabel(const QString& text, const QColor& color, double fontSize) {
  auto label = UILabelCreat::creat(text, color, gfx::Font::system(fontSize));
  label->setBackgroundColor(Qt::transparent);
  return label;
}

}  // namespace

const QString QVProTransSummaryCell::kReuseIdentifier = QStringLiteral("ProTransSummaryCell");

QVProTransSummaryCell::QVProTransSummaryCell(ui::TableViewCellStyle style,
                                             const QString& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {}

// Views are added and constrained from the anchors outwards: the name first, then the captions,
// then the figures that refer to both.
void QVProTransSummaryCell::initialize() {
  ui::TableViewCell::initialize();
  const double s = QVSizeScale();
  const double width = rt::Device::current().screenSize().width();
  ui::View& content = *contentView();
  const QColor captionColor = QVTool::colorWithHexString(QStringLiteral("#888888"));

  nameLabel_ = clearLabel({}, QVTool::colorWithHexString(QStringLiteral("#333333")), 17 * s);
  nameLabel_->setNumberOfLines(1);
  nameLabel_->setLineBreakMode(gfx::LineBreakMode::TruncateTail);
  content.addSubview(nameLabel_);
  // The name is held to a quarter of the screen's width, 93.75 on one 375 wide, and a longer one
  // is cut at its end instead of running on towards the figures.
  nameLabel_->makeConstraints([&](ui::ConstraintMaker& make) {
    make.width().equalTo(width / 4);
    make.left().equalTo(15 * s);
    make.top().equalTo(20 * s);
  });

  symbolLabel_ = clearLabel({}, QVTool::colorWithHexString(QStringLiteral("#666666")), 12 * s);
  content.addSubview(symbolLabel_);
  symbolLabel_->makeConstraints([&](ui::ConstraintMaker& make) {
    make.left().equalTo(*nameLabel_);
    make.bottom().equalTo(-18 * s);
  });

  auto averageCaption = clearLabel(QStringLiteral("平均收益率"), captionColor, 13 * s);
  auto countCaption = clearLabel(QStringLiteral("交易次数"), captionColor, 13);
  auto winCaption = clearLabel(QStringLiteral(" 交易胜率"), captionColor, 13 * s);
  for (const auto& caption : {averageCaption, countCaption, winCaption}) {
    content.addSubview(caption);
  }
  averageCaption->makeConstraints([&](ui::ConstraintMaker& make) {
    make.right().equalTo(-22 * s);
    make.bottom().equalTo(-18 * s);
  });
  // This caption ends 15·s left of the middle and the win caption starts 15·s right of it, so a
  // gap of 30·s stays between them however wide their texts are.
  countCaption->makeConstraints([&](ui::ConstraintMaker& make) {
    make.right().equalTo(content, ui::LayoutAttribute::CenterX).offset(-15 * s);
    make.bottom().equalTo(-18 * s);
  });
  winCaption->makeConstraints([&](ui::ConstraintMaker& make) {
    make.left().equalTo(content, ui::LayoutAttribute::CenterX).offset(15 * s);
    make.bottom().equalTo(-18 * s);
  });

  averageLabel_ = clearLabel({}, captionColor, 16 * s);
  // The count keeps this red, since fill() sets only its text. The grey of the two rates lasts
  // just until the first fill, which colours them by sign.
  countLabel_ = clearLabel({}, QVTool::redColor(), 16 * s);
  winLabel_ = clearLabel({}, captionColor, 16 * s);
  content.addSubview(averageLabel_);
  content.addSubview(countLabel_);
  content.addSubview(winLabel_);
  // The bottoms form a chain: count and win rate follow the average, and the average follows the
  // name.
  averageLabel_->makeConstraints([&](ui::ConstraintMaker& make) {
    make.centerX().equalTo(*averageCaption);
    make.bottom().equalTo(*nameLabel_);
  });
  countLabel_->makeConstraints([&](ui::ConstraintMaker& make) {
    make.centerX().equalTo(*countCaption);
    make.bottom().equalTo(*averageLabel_);
  });
  winLabel_->makeConstraints([&](ui::ConstraintMaker& make) {
    make.centerX().equalTo(*winCaption);
    make.bottom().equalTo(*averageLabel_);
  });
}

// Cells are reused, so every label is written even when the product or one of its values is
// absent; skipping one would leave the previous product's value on show.
void QVProTransSummaryCell::fill(const QVProduct* product) {
  using namespace QVCommunityFigures;
  nameLabel_->setText(product ? product->name.value_or(QString()) : QString());
  symbolLabel_->setText(product ? product->symbol.value_or(QString()) : QString());
  // A missing rate reads as 0.
  const double average = product ? product->avg_rate.value_or(0) : 0;
  averageLabel_->setText(percent(average, 2));
  averageLabel_->setTextColor(signColor(average));
  // Unlike the rates, an absent count is kept apart from zero: a count of 0 shows "0", while no
  // count shows missing().
  countLabel_->setText(product && product->ptrade_count ? QString::number(*product->ptrade_count)
                                                        : missing());
  // The default of 0 goes into both the text and the colour, so a missing win rate looks exactly
  // like a real 0.
  const double win = product ? product->win_rate.value_or(0) : 0;
  winLabel_->setText(percent(win, 2));
  winLabel_->setTextColor(signColor(win));
}
