/*
 * Shows a product's price, change and leverage in one row and keeps the last record and tick it
 * was given. initialize creates the labels and the line; setProduct and setPushProduct then
 * rewrite the same labels, so the later call decides what is seen. Both pass the change through
 * changeColor and showChange, which keeps the price and the change in matching colours. A tick
 * borrows the previous close from the stored record.
 */
#include "app/detail/QVMarketTopView.h"

#include "app/api/QVProduct.h"
#include "app/core/FixedDecimals.h"
#include "app/core/QVTool.h"
#include "app/core/ScreenScale.h"
#include "app/detail/QVDetailPriceText.h"
#include "platform/graphics/font.h"
#include "platform/ui/controls/label.h"

namespace {

using QVDetailPriceText::show;

const QColor kSeparatorColor(0xbb, 0xbb, 0xbb);
const QColor kLeverageColor(0x7e, 0x7e, 0x7e);

}  // namespace

QVMarketTopView::QVMarketTopView(const QRectF& frame) : ui::View(frame) {}

QVMarketTopView::~QVMarketTopView() = default;

QColor QVMarketTopView::upColor() const {
  return QVTool::redColor();
}

QColor QVMarketTopView::downColor() const {
  return QVTool::greenColor();
}

void QVMarketTopView::initialize() {
  ui::View::initialize();
  setBackgroundColor(Qt::white);
  priceLabel_ = QVDetailPriceText::makeLabel(scaleByScreenWidth(19), Qt::black);
  scopeLabel_ = QVDetailPriceText::makeLabel(scaleByScreenWidth(15), Qt::black);
  leverageLabel_ = QVDetailPriceText::makeLabel(scaleByScreenWidth(19), kLeverageColor);
  leverageLabel_->setText(QStringLiteral("--:--"));
  leverageLabel_->setTextAlignment(gfx::TextAlignment::Right);
  separator_ = ui::View::create<ui::View>();
  separator_->setBackgroundColor(kSeparatorColor);
  for (const std::shared_ptr<ui::View>& part :
       {std::shared_ptr<ui::View>(priceLabel_), std::shared_ptr<ui::View>(scopeLabel_),
        std::shared_ptr<ui::View>(leverageLabel_), separator_})
    addSubview(part);
}

// The order matters: the change label is placed from the price label's new frame, so the price
// must be laid out first. With the price's top at 10 and its ascender 18 the baseline is 28; a
// change font with ascender 14 then gets its top at 14.
void QVMarketTopView::layoutSubviews() {
  ui::View::layoutSubviews();
  const QRectF b = bounds();
  const double margin = scaleByScreenWidth(16.5);
  const QSizeF price = QVDetailPriceText::textSize(*priceLabel_);
  priceLabel_->setFrame(QRectF(QPointF(margin, (b.height() - price.height()) / 2), price));
  // The change stands on the price's baseline.
  const QSizeF scope = QVDetailPriceText::textSize(*scopeLabel_);
  const double baseline = priceLabel_->frame().top() + priceLabel_->font().ascender();
  scopeLabel_->setFrame(QRectF(QPointF(priceLabel_->frame().right() + scaleByScreenWidth(15),
                                       baseline - scopeLabel_->font().ascender()),
                               scope));
  const QSizeF leverage = QVDetailPriceText::textSize(*leverageLabel_);
  leverageLabel_->setFrame(
      QRectF(QPointF(b.width() - margin - leverage.width(), (b.height() - leverage.height()) / 2),
             leverage));
  separator_->setFrame(QRectF(0, b.height() - 0.5, b.width(), 0.5));
}

QColor QVMarketTopView::changeColor(const std::optional<double>& change) const {
  if (!change) return Qt::black;
  // A change of exactly 0 takes the fall colour, as the test is strictly above 0.
  return *change > 0 ? upColor() : downColor();
}

void QVMarketTopView::showChange(const std::optional<double>& change) {
  // The colour comes from the unrounded change, so 0.001 reads "0.00%" in the rise colour.
  show(*scopeLabel_, change ? formatFixed(*change, 2) + u'%' : QStringLiteral("--"),
       changeColor(change));
}

void QVMarketTopView::setProduct(std::shared_ptr<QVProduct> product) {
  product_ = std::move(product);
  // A null record is stored, but the labels keep their last texts.
  if (!product_) return;
  const auto& price = product_->current_price;
  const auto& change = product_->change_in_percent;
  show(*priceLabel_, QVDetailPriceText::priceText(price, product_->precision),
       price ? changeColor(change) : QColor(Qt::black));
  showChange(change);
  show(*leverageLabel_,
       product_->leverage ? QStringLiteral("1:%1").arg(*product_->leverage) : QStringLiteral("--"),
       kLeverageColor);
}

// The change needs prev_close from setProduct; until a record is stored it reads "--" and the
// price is black. The precision comes from the tick, not from the record.
void QVMarketTopView::setPushProduct(std::shared_ptr<QVPushProduct> tick) {
  pushProduct_ = std::move(tick);
  if (!pushProduct_) return;
  const auto& price = pushProduct_->price;
  // Without a price there is no change either, so the price shows black.
  const auto change =
      QVDetailPriceText::changeInPercent(price, product_ ? product_->prev_close : std::nullopt);
  show(*priceLabel_, QVDetailPriceText::priceText(price, pushProduct_->precision),
       changeColor(change));
  showChange(change);
}
