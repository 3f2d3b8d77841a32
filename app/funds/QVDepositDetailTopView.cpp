/*
 * Shows one order, a deposit or a withdrawal, as a picture, a channel name and an amount. Both
 * setters write to the same image and labels, so the last one called with an order decides what is
 * seen. Each setter then requests a layout, which centres the two texts as a block beside the
 * picture.
 */
#include "app/funds/QVDepositDetailTopView.h"

#include "app/api/QVDeposit.h"
#include "app/api/QVWithdraw.h"
#include "app/core/FixedDecimals.h"
#include "app/core/QVTool.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"

namespace {

constexpr double kImageSize = 50;
constexpr double kImageTop = 25;
constexpr double kSide = 20;

// Gives the picture's name, or an empty string for a channel without one. A missing type is tested
// as -1.
QString depositImage(std::optional<qint64> type) {
  switch (type.value_or(-1)) {
    case QVPaymentType::Alipay:
      return QStringLiteral("pay_bank_alipay");
    case QVPaymentType::BankCard:
      return QStringLiteral("pay_bank_card");
    case QVPaymentType::WeChat:
      return QStringLiteral("pay_bank_wechat");
    case QVPaymentType::UnionPay:
      return QStringLiteral("pay_bank_uni");
    default:
      return {};
  }
}

}  // namespace

void QVDepositDetailTopView::initialize() {
  ui::View::initialize();
  setBackgroundColor(Qt::white);
  image_ = ui::View::create<ui::ImageView>();
  addSubview(image_);
  name_ = ui::View::create<ui::Label>();
  name_->setFont(gfx::Font::system(15));
  name_->setTextColor(QVTool::colorWithHexString(QStringLiteral("#666666")));
  addSubview(name_);
  num_ = ui::View::create<ui::Label>();
  num_->setFont(gfx::Font::medium(26));
  num_->setTextColor(QVTool::colorWithHexString(QStringLiteral("#333333")));
  addSubview(num_);
  line_ = ui::View::create<ui::View>();
  line_->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#dedede")));
  addSubview(line_);
}

void QVDepositDetailTopView::setDeposit(std::shared_ptr<QVDeposit> deposit) {
  deposit_ = std::move(deposit);
  // Null is stored, but the texts and picture of the previous order stay on screen.
  if (!deposit_) return;
  name_->setText(deposit_->payment_type_name.value_or(QString()));
  const QString image = depositImage(deposit_->payment_type);
  // An empty name gives an empty image without a lookup, which also clears a picture set earlier.
  image_->setImage(image.isEmpty() ? gfx::Image() : gfx::Image::named(image));
  // No decimals are shown: 500 reads "500¥", and a missing amount reads "0¥".
  num_->setText(formatFixed(deposit_->rmb_amount.value_or(0), 0) + QStringLiteral("¥"));
  setNeedsLayout();
}

void QVDepositDetailTopView::setWithdraw(std::shared_ptr<QVWithdraw> withdraw) {
  withdraw_ = std::move(withdraw);
  if (!withdraw_) return;
  name_->setText(withdraw_->payment_type_name.value_or(QString()));
  // The type goes straight into the picture's name, so 3 looks up "det_bank_logo_3"; a withdrawal
  // without a type clears the picture.
  image_->setImage(
      withdraw_->payment_type
          ? gfx::Image::named(QStringLiteral("det_bank_logo_%1").arg(*withdraw_->payment_type))
          : gfx::Image());
  num_->setText(formatFixed(withdraw_->rmb_total_amount.value_or(0), 0) + QStringLiteral("¥"));
  setNeedsLayout();
}

// Everything lies in the top 100 points: the progress steps of an order in progress cover the
// rest.
void QVDepositDetailTopView::layoutSubviews() {
  const QRectF area = bounds();
  image_->setFrame(QRectF(kSide, kImageTop, kImageSize, kImageSize));
  const double textLeft = image_->frame().right() + 15;
  const double textWidth = area.width() - textLeft - kSide;
  const double nameHeight = name_->sizeThatFits(QSizeF(textWidth, 100)).height();
  const double numHeight = num_->sizeThatFits(QSizeF(textWidth, 100)).height();
  // The picture runs from 25 to 75, so its centre is at 50. With a name 18 high and an amount 32
  // high, the block starts at 50 - 25 = 25 and the amount follows at 43.
  const double top = image_->frame().center().y() - (nameHeight + numHeight) / 2;
  name_->setFrame(QRectF(textLeft, top, textWidth, nameHeight));
  num_->setFrame(QRectF(textLeft, name_->frame().bottom(), textWidth, numHeight));
  // The hairline follows the view's real height: at 128 points it sits at 127.5.
  line_->setFrame(QRectF(0, area.height() - 0.5, area.width(), 0.5));
}
