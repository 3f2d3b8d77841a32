/*
 * Shows a sell price, a buy price and the spread between them in one row split by thin dividers. A
 * full product record and a live tick take the same path: each setter stores its object and passes
 * the prices to show, which writes the three labels. Layout is separate and measures the labels'
 * current texts, so the frames depend on what was last written. The record also matters to later
 * ticks, because its precision scales their spread; it should therefore be set before the first
 * tick.
 */
#include "app/detail/QVMarketDetialHeadView.h"

#include <algorithm>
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

namespace {

const QColor kDividerColor(0xbb, 0xbb, 0xbb);
const QColor kSpreadColor(0x7e, 0x7e, 0x7e);

}  // namespace

QVMarketDetialHeadView::QVMarketDetialHeadView(const QRectF& frame) : ui::View(frame) {}

QVMarketDetialHeadView::~QVMarketDetialHeadView() = default;

void QVMarketDetialHeadView::initialize() {
  ui::View::initialize();
  setBackgroundColor(Qt::white);
  // Built in this order: dividers, centre label, sell side, buy side.
  for (auto* line : {&upperDivider_, &lowerDivider_, &bottomDivider_}) {
    *line = ui::View::create<ui::View>();
    (*line)->setBackgroundColor(kDividerColor);
    addSubview(*line);
  }
  centerLabel_ = QVDetailPriceText::makeLabel(scaleByScreenWidth(13), kSpreadColor);
  centerLabel_->setTextAlignment(gfx::TextAlignment::Center);
  addSubview(centerLabel_);
  sellImage_ = ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("detial_sell")));
  addSubview(sellImage_);
  saleLabel_ = QVDetailPriceText::makeLabel(scaleByScreenWidth(21), QVTool::greenColor());
  addSubview(saleLabel_);
  buyImage_ = ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("detial_buy")));
  addSubview(buyImage_);
  buyLabel_ = QVDetailPriceText::makeLabel(scaleByScreenWidth(21), QVTool::redColor());
  buyLabel_->setTextAlignment(gfx::TextAlignment::Right);
  addSubview(buyLabel_);
}

void QVMarketDetialHeadView::layoutSubviews() {
  ui::View::layoutSubviews();
  const QRectF b = bounds();
  const double middle = b.width() / 2;
  // The two halves of the middle line leave a 20-point gap for the spread.
  const double half = std::max(b.height() / 2 - 10, 0.0);
  // The quarter-point shift centres the half-point line. In a row 60 high each half is 20 long,
  // covering 0 to 20 and 40 to 60; in a row of 20 or less both halves shrink to nothing instead of
  // going negative.
  upperDivider_->setFrame(QRectF(middle - 0.25, 0, 0.5, half));
  lowerDivider_->setFrame(QRectF(middle - 0.25, b.height() - half, 0.5, half));
  bottomDivider_->setFrame(QRectF(0, b.height() - 0.5, b.width(), 0.5));

  const QSizeF spread = QVDetailPriceText::textSize(*centerLabel_);
  centerLabel_->setFrame(
      QRectF(QPointF(middle - spread.width() / 2, (b.height() - spread.height()) / 2), spread));

  const double gap = scaleByScreenWidth(13);
  const QSizeF sell = sellImage_->image().size();
  // Each picture is placed before its price label, since the label's position is read from the
  // picture's frame.
  sellImage_->setFrame(QRectF(QPointF(0, (b.height() - sell.height()) / 2), sell));
  const QSizeF sale = QVDetailPriceText::textSize(*saleLabel_);
  // The right edge of a QRectF is x plus width, so with a picture 40 wide and a gap of 13 the
  // price starts at 53.
  saleLabel_->setFrame(QRectF(QPointF(sellImage_->frame().right() + gap,
                                      sellImage_->frame().center().y() - sale.height() / 2),
                              sale));

  const QSizeF buyPicture = buyImage_->image().size();
  buyImage_->setFrame(QRectF(
      QPointF(b.width() - buyPicture.width(), (b.height() - buyPicture.height()) / 2), buyPicture));
  const QSizeF buy = QVDetailPriceText::textSize(*buyLabel_);
  // Worked out from the right edge inwards: in a row 320 wide with a 40-wide picture, a gap of 13
  // and a 70-wide price, the label starts at 280 - 13 - 70 = 197. A longer price grows to the left
  // and leaves the picture in place.
  buyLabel_->setFrame(QRectF(QPointF(buyImage_->frame().left() - gap - buy.width(),
                                     buyImage_->frame().center().y() - buy.height() / 2),
                             buy));
}

void QVMarketDetialHeadView::setProduct(std::shared_ptr<QVProduct> product) {
  product_ = std::move(product);
  // A null product clears the stored record but leaves the last texts on the labels.
  if (!product_) return;
  show(product_->bid_price, product_->offer_price, product_->precision,
       product_->precision.value_or(0));
}

void QVMarketDetialHeadView::setPushProduct(std::shared_ptr<QVPushProduct> tick) {
  pushProduct_ = std::move(tick);
  // As with the record, a null tick is stored and the shown prices stay.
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
    // With a bid of 1.1050, an offer of 1.1053 and a spread precision of 4, the difference of
    // 0.0003 times 10000 shows as "3.0". A spread precision of 0 multiplies by 1 and leaves the
    // plain price difference.
    const double points = (*offer - *bid) * std::pow(10.0, spreadPrecision);
    centerLabel_->setText(formatFixed(points, 1));
  } else {
    centerLabel_->setText(QStringLiteral("--"));
  }
}
