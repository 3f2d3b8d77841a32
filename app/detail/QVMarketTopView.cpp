#include "app/detail/QVMarketTopView.h"

#include "app/api/QVProduct.h"
#include "app/core/FixedDecimals.h"
#include "app/core/QVTool.h"
#include "app/core/ScreenScale.h"
#include "app/detail/QVDetailPriceText.h"
#include "platform/graphics/font.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/constraint.h"

namespace {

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

  priceLabel_ = ui::View::create<ui::Label>();
  priceLabel_->setText(QStringLiteral("--"));
  priceLabel_->setFont(gfx::Font::system(scaleByScreenWidth(19)));
  addSubview(priceLabel_);
  priceLabel_->makeConstraints([this](ui::ConstraintMaker& make) {
    make.left().equalTo(*this).offset(scaleByScreenWidth(16.5));
    make.centerY().equalTo(*this);
  });

  scopeLabel_ = ui::View::create<ui::Label>();
  scopeLabel_->setText(QStringLiteral("--"));
  scopeLabel_->setFont(gfx::Font::system(scaleByScreenWidth(15)));
  addSubview(scopeLabel_);
  scopeLabel_->makeConstraints([this](ui::ConstraintMaker& make) {
    make.left().equalTo(*priceLabel_, ui::LayoutAttribute::Right).offset(scaleByScreenWidth(15));
    make.baseline().equalTo(*priceLabel_);
  });

  leverageLabel_ = ui::View::create<ui::Label>();
  leverageLabel_->setText(QStringLiteral("--:--"));
  leverageLabel_->setFont(gfx::Font::system(scaleByScreenWidth(19)));
  leverageLabel_->setTextColor(kLeverageColor);
  addSubview(leverageLabel_);
  leverageLabel_->makeConstraints([this](ui::ConstraintMaker& make) {
    make.right().equalTo(*this).offset(-scaleByScreenWidth(16.5));
    make.centerY().equalTo(*this);
  });

  auto separator = ui::View::create<ui::View>();
  separator->setBackgroundColor(kSeparatorColor);
  addSubview(separator);
  separator->makeConstraints([this](ui::ConstraintMaker& make) {
    make.left().right().bottom().equalTo(*this);
    make.height().equalTo(0.5);
  });
}

void QVMarketTopView::setProduct(std::shared_ptr<QVProduct> product) {
  product_ = std::move(product);
  if (!product_) return;
  const auto& change = product_->change_in_percent;
  const QColor changeColor = !change ? QColor(Qt::black) : *change > 0 ? upColor() : downColor();

  if (product_->current_price) {
    priceLabel_->setText(
        QVDetailPriceText::priceText(product_->current_price, product_->precision));
    priceLabel_->setTextColor(changeColor);
  } else {
    priceLabel_->setText(QStringLiteral("--"));
    priceLabel_->setTextColor(Qt::black);
  }
  if (change) {
    scopeLabel_->setText(QVTool::getRoundFloat(*change, 2) + u'%');
    scopeLabel_->setTextColor(changeColor);
  } else {
    scopeLabel_->setText(QStringLiteral("--"));
    scopeLabel_->setTextColor(Qt::black);
  }
  leverageLabel_->setText(product_->leverage ? QStringLiteral("1:%1").arg(*product_->leverage)
                                             : QStringLiteral("--"));
  setNeedsLayout();
}

void QVMarketTopView::setPushProduct(std::shared_ptr<QVPushProduct> tick) {
  pushProduct_ = std::move(tick);
  if (!pushProduct_) return;
  const auto& price = pushProduct_->price;
  // A previous close of 0 gives no change at all rather than a division by zero.
  const std::optional<double> prevClose =
      product_ && product_->prev_close && *product_->prev_close != 0 ? product_->prev_close
                                                                     : std::nullopt;
  std::optional<double> change;
  if (price && prevClose) change = (*price - *prevClose) / *prevClose * 100;
  const QColor changeColor = !change ? QColor(Qt::black) : *change > 0 ? upColor() : downColor();

  priceLabel_->setText(QVDetailPriceText::priceText(price, pushProduct_->precision));
  priceLabel_->setTextColor(price ? changeColor : QColor(Qt::black));
  if (change) {
    scopeLabel_->setText(formatFixed(*change, 2) + u'%');
    scopeLabel_->setTextColor(changeColor);
  } else {
    scopeLabel_->setText(QStringLiteral("--"));
    scopeLabel_->setTextColor(Qt::black);
  }
  setNeedsLayout();
}
