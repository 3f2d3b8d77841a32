/*
 * Lays out and fills one ranking row. The subviews are created once in initialize, where only the
 * icon gets its constraints; fillCellWithProduct then sets the texts, the icon, the change colour
 * and the other constraints for each product, so a reused cell takes on the new one. The icon
 * anchors the lower line: symbol, change and leverage field take their bottom edges from it in a
 * chain. The name anchors the upper line for price and profit.
 */
#include "app/discovery/QVRankProductCell.h"

#include <cmath>

#include "app/api/QVProduct.h"
#include "app/base/QVSizeScale.h"
#include "app/core/FixedDecimals.h"
#include "app/core/QVTool.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/text/text_field.h"
#include "platform/ui/views/constraint.h"

namespace {

using ui::LayoutAttribute;

QColor hex(const char* text) {
  return QVTool::colorWithHexString(QString::fromLatin1(text));
}

}  // namespace

QVRankProductCell::QVRankProductCell(ui::TableViewCellStyle style, const QString& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {}

void QVRankProductCell::initialize() {
  ui::TableViewCell::initialize();
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  setBackgroundColor(Qt::white);
  // Read before any subview is made, because the icon, the badge and their fonts are sized from it
  // right away.
  scale_ = QVSizeScale();
  ui::View& content = *contentView();

  const auto clearLabel = [&content] {
    auto label = ui::View::create<ui::Label>();
    label->setBackgroundColor(Qt::transparent);
    content.addSubview(label);
    return label;
  };
  nameLabel_ = clearLabel();
  symbolLabel_ = clearLabel();
  symbolLabel_->setTextColor(hex("#999999"));
  priceLabel_ = clearLabel();
  rangeLabel_ = clearLabel();
  leverageLabel_ = clearLabel();

  stateImage_ =
      ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("qv_hot_ico_close")));
  stateImage_->setBackgroundColor(Qt::transparent);
  content.addSubview(stateImage_);
  const double scale = scale_;
  stateImage_->makeConstraints([scale](ui::ConstraintMaker& make) {
    make.size().equalTo(QSizeF(14 * scale, 14 * scale));
    make.left().equalTo(20 * scale);
    // Negative because it is measured inwards from the bottom edge: at scale 1 the icon ends 17
    // above it.
    make.bottom().equalTo(-17 * scale);
  });

  leverageTextfield_ = ui::View::create<ui::TextField>();
  // The field only displays the leverage. With interaction off, a tap on it cannot start editing
  // and is left to the row.
  leverageTextfield_->setUserInteractionEnabled(false);
  leverageTextfield_->setBackgroundColor(Qt::transparent);
  leverageTextfield_->setFont(gfx::Font::system(11.5 * scale));
  leverageTextfield_->setTextColor(hex("#333333"));
  leverageTextfield_->setTextAlignment(gfx::TextAlignment::Center);
  leverageTextfield_->layer().setBorderWidth(0.5);
  leverageTextfield_->layer().setBorderColor(QVTool::redColor());
  // Half the width the field gets in fillCellWithProduct: at scale 1 the badge takes 34 of 68 and
  // the number has the other 34.
  auto badge = ui::View::create<ui::Label>(QRectF(0, 0, 34 * scale, 15 * scale));
  badge->setText(QStringLiteral("杠杆"));
  badge->setTextColor(Qt::white);
  badge->setBackgroundColor(QVTool::redColor());
  badge->setTextAlignment(gfx::TextAlignment::Center);
  badge->setFont(gfx::Font::system(11 * scale));
  leverageTextfield_->setLeftView(badge);
  leverageTextfield_->setLeftViewMode(ui::TextFieldViewMode::Always);
  content.addSubview(leverageTextfield_);
}

QSizeF QVRankProductCell::fit(ui::Label& label, const QString& text, double fontSize) {
  const QSizeF size = QVTool::formatFontSize(label, text, fontSize);
  // The same label is fitted again for each product, so the size is updated rather than added as a
  // further constraint. The position is left to the caller.
  label.updateConstraints([&size](ui::ConstraintMaker& make) { make.size().equalTo(size); });
  return size;
}

QString QVRankProductCell::changeText(double change) {
  // Only the plus is added here; a negative number brings its own minus. So 1.5 gives "+1.50%", 0
  // gives "+0.00%" and -0.25 gives "-0.25%". The last % stays literal because no digit follows it.
  return QStringLiteral("%1%2%").arg(change >= 0 ? QStringLiteral("+") : QString(),
                                     formatFixed(change, 2));
}

QString QVRankProductCell::leverageProfitText(double change, std::optional<qint64> leverage) {
  // The sign is dropped, so losers show a positive profit too: a change of -1.5 at leverage 20
  // gives "30.00%". A missing leverage counts as 0 and gives "0.00%".
  return formatFixed(std::fabs(change * static_cast<double>(leverage.value_or(0))), 2) +
         QStringLiteral("%");
}

void QVRankProductCell::fillCellWithProduct(const QVProduct& product) {
  const double scale = scale_;
  stateImage_->setImage(gfx::Image::named(product.status ? QStringLiteral("qv_hot_ico_open")
                                                         : QStringLiteral("qv_hot_ico_close")));

  fit(*nameLabel_, product.name.value_or(QString()), 16);
  nameLabel_->updateConstraints([scale](ui::ConstraintMaker& make) {
    make.left().equalTo(20 * scale);
    make.top().equalTo(18 * scale);
  });

  fit(*symbolLabel_, QStringLiteral("|   %1").arg(product.symbol.value_or(QString())), 12.5);
  symbolLabel_->updateConstraints([this, scale](ui::ConstraintMaker& make) {
    // Counted from the icon's left edge, not its right. The icon is 14 wide, so the gap between
    // them is 10 at scale 1.
    make.left().equalTo(*stateImage_, LayoutAttribute::Left).offset(24 * scale);
    make.bottom().equalTo(*stateImage_, LayoutAttribute::Bottom);
  });

  // A missing number reads 0, as the service's absent values always have.
  fit(*priceLabel_,
      QVTool::getRoundFloat(product.current_price.value_or(0), product.precision.value_or(0)), 15);
  priceLabel_->updateConstraints([this, scale](ui::ConstraintMaker& make) {
    // The right edge is fixed just past the middle of the row, so a longer price grows to the
    // left, towards the name.
    make.right().equalTo(*contentView(), LayoutAttribute::CenterX).offset(20 * scale);
    make.top().equalTo(*nameLabel_, LayoutAttribute::Top);
  });

  // One value feeds the change text, its colour and the leverage profit, so the three agree.
  const double change = product.change_in_percent.value_or(0);
  fit(*rangeLabel_, changeText(change), 14);
  rangeLabel_->setTextColor(QVTool::getColorWithNum(change));
  rangeLabel_->updateConstraints([this](ui::ConstraintMaker& make) {
    make.right().equalTo(*priceLabel_, LayoutAttribute::Right);
    make.bottom().equalTo(*symbolLabel_, LayoutAttribute::Bottom);
  });

  // A missing leverage leaves the field blank instead of showing 0, while the profit above it
  // still reads "0.00%".
  leverageTextfield_->setText(product.leverage ? QString::number(*product.leverage) : QString());
  leverageTextfield_->updateConstraints([this, scale](ui::ConstraintMaker& make) {
    make.size().equalTo(QSizeF(68 * scale, 15 * scale));
    make.right().equalTo(-25 * scale);
    make.bottom().equalTo(*rangeLabel_, LayoutAttribute::Bottom);
  });

  fit(*leverageLabel_, leverageProfitText(change, product.leverage), 15);
  leverageLabel_->updateConstraints([this](ui::ConstraintMaker& make) {
    // Centred on the leverage field, so the profit stays over it whatever its text width.
    make.centerX().equalTo(*leverageTextfield_);
    make.centerY().equalTo(*nameLabel_);
  });
}
