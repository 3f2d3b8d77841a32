#include "app/detail/QVMarketDetialHeadView.h"

#include <cmath>

#include "app/api/QVProduct.h"
#include "app/core/FixedDecimals.h"
#include "app/core/QVTool.h"
#include "app/core/ScreenScale.h"
#include "app/detail/QVDetailPriceText.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/constraint.h"

namespace {

const QColor kDividerColor(0xbb, 0xbb, 0xbb);
const QColor kSpreadColor(0x7e, 0x7e, 0x7e);

std::shared_ptr<ui::Label> priceLabel(double fontSize, const QColor& color) {
  auto label = ui::View::create<ui::Label>();
  label->setText(QStringLiteral("--"));
  label->setFont(gfx::Font::system(scaleByScreenWidth(fontSize)));
  label->setTextColor(color);
  return label;
}

}  // namespace

QVMarketDetialHeadView::QVMarketDetialHeadView(const QRectF& frame) : ui::View(frame) {}

QVMarketDetialHeadView::~QVMarketDetialHeadView() = default;

void QVMarketDetialHeadView::initialize() {
  ui::View::initialize();
  setBackgroundColor(Qt::white);
  addDividers();

  centerLabel_ = priceLabel(13, kSpreadColor);
  addSubview(centerLabel_);
  centerLabel_->makeConstraints(
      [this](ui::ConstraintMaker& make) { make.center().equalTo(*this); });

  auto sellImage =
      ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("detial_sell")));
  addSubview(sellImage);
  sellImage->makeConstraints([this](ui::ConstraintMaker& make) {
    make.left().equalTo(*this);
    make.centerY().equalTo(*this);
  });
  saleLabel_ = priceLabel(21, QVTool::greenColor());
  addSubview(saleLabel_);
  saleLabel_->makeConstraints([&sellImage](ui::ConstraintMaker& make) {
    make.left().equalTo(*sellImage, ui::LayoutAttribute::Right).offset(scaleByScreenWidth(13));
    make.centerY().equalTo(*sellImage);
  });

  auto buyImage = ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("detial_buy")));
  addSubview(buyImage);
  buyImage->makeConstraints([this](ui::ConstraintMaker& make) {
    make.right().equalTo(*this);
    make.centerY().equalTo(*this);
  });
  buyLabel_ = priceLabel(21, QVTool::redColor());
  addSubview(buyLabel_);
  buyLabel_->makeConstraints([&buyImage](ui::ConstraintMaker& make) {
    make.right().equalTo(*buyImage, ui::LayoutAttribute::Left).offset(-scaleByScreenWidth(13));
    make.centerY().equalTo(*buyImage);
  });
}

void QVMarketDetialHeadView::addDividers() {
  auto upper = ui::View::create<ui::View>();
  auto lower = ui::View::create<ui::View>();
  auto bottom = ui::View::create<ui::View>();
  for (const auto& line : {upper, lower, bottom}) {
    line->setBackgroundColor(kDividerColor);
    addSubview(line);
  }
  // The two halves of the middle line leave a 20-point gap for the spread.
  upper->makeConstraints([this](ui::ConstraintMaker& make) {
    make.centerX().top().equalTo(*this);
    make.width().equalTo(0.5);
    make.height().equalTo(*this).multipliedBy(0.5).offset(-10);
  });
  lower->makeConstraints([this](ui::ConstraintMaker& make) {
    make.centerX().bottom().equalTo(*this);
    make.width().equalTo(0.5);
    make.height().equalTo(*this).multipliedBy(0.5).offset(-10);
  });
  bottom->makeConstraints([this](ui::ConstraintMaker& make) {
    make.left().right().bottom().equalTo(*this);
    make.height().equalTo(0.5);
  });
}

void QVMarketDetialHeadView::setProduct(std::shared_ptr<QVProduct> product) {
  product_ = std::move(product);
  if (!product_) return;
  show(product_->bid_price, product_->offer_price, product_->precision,
       product_->precision.value_or(0));
}

void QVMarketDetialHeadView::setPushProduct(std::shared_ptr<QVPushProduct> tick) {
  pushProduct_ = std::move(tick);
  if (!pushProduct_) return;
  show(pushProduct_->bid_price, pushProduct_->offer_price, pushProduct_->precision,
       product_ ? product_->precision.value_or(0) : 0);
}

void QVMarketDetialHeadView::show(const std::optional<double>& bid,
                                  const std::optional<double>& offer,
                                  const std::optional<int>& precision, int spreadPrecision) {
  saleLabel_->setText(QVDetailPriceText::priceText(bid, precision));
  buyLabel_->setText(QVDetailPriceText::priceText(offer, precision));
  if (bid && offer && QVDetailPriceText::hasDecimals(precision)) {
    const double points = (*offer - *bid) * std::pow(10.0, spreadPrecision);
    centerLabel_->setText(formatFixed(points, 1));
  } else {
    centerLabel_->setText(QStringLiteral("--"));
  }
  setNeedsLayout();
}
