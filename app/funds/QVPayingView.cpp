/*
 * Builds the remittance form for the payment type given at construction and arranges it from two
 * ends. The account row and its rule are placed downwards from the top, the button and the two
 * notes upwards from the bottom, so extra height goes into the gap between the groups. It neither
 * validates nor sends anything; the owner reaches the field and the button through the accessors.
 */
#include "app/funds/QVPayingView.h"

#include "app/api/QVDeposit.h"
#include "app/core/QVTool.h"
#include "app/core/widgets/UIButtonBackground.h"
#include "app/funds/QVBulletNote.h"
#include "app/funds/QVFundsSettings.h"
#include "platform/graphics/font.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/text/text_field.h"

namespace {

constexpr double kSide = 15;
constexpr double kButtonHeight = 44;

QColor grey() {
  return QVTool::colorWithHexString(QStringLiteral("#999999"));
}

}  // namespace

// Reads payType_, which the constructor has already stored. The texts are chosen once here, so a
// different type needs a new form.
void QVPayingView::initialize() {
  ui::View::initialize();
  setBackgroundColor(Qt::white);
  const bool alipay = payType_ == QVPaymentType::Alipay;
  const bool card = payType_ == QVPaymentType::BankCard;

  kind_ = ui::View::create<ui::Label>();
  kind_->setFont(gfx::Font::system(15));
  kind_->setTextColor(QVTool::colorWithHexString(QStringLiteral("#222222")));
  // A type that is neither Alipay nor bank card gets an empty caption, and below an empty
  // placeholder; the field and the button are still created.
  kind_->setText(alipay ? QStringLiteral("支付宝账号")
                 : card ? QStringLiteral("银行卡")
                        : QString());
  addSubview(kind_);

  field_ = ui::View::create<ui::TextField>();
  field_->setFont(gfx::Font::system(16));
  field_->setPlaceholder(alipay ? QStringLiteral("邮箱地址或者手机号")
                         : card ? QStringLiteral("输入银行卡号")
                                : QString());
  addSubview(field_);

  rule_ = ui::View::create<ui::View>();
  rule_->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#dddddd")));
  addSubview(rule_);

  button_ = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  button_->setTitle(QStringLiteral("生成汇款单"), ui::ControlState::Normal);
  UIButtonBackground::setupBackground(*button_);
  addSubview(button_);

  availability_ = ui::View::create<QVBulletNote>(
      QStringList{QStringLiteral("7*24小时可充值，我们确认收到汇款后，将充值到您的账户。")},
      std::vector<QColor>{grey()}, 13);
  addSubview(availability_);
  // Two texts with two colours: the question in grey and the number in red. The hot line is asked
  // for once, while the form is built.
  hotLine_ = ui::View::create<QVBulletNote>(
      QStringList{QStringLiteral("如果您有疑问请联系客服或拨打电话："), QVFundsSettings::hotLine()},
      std::vector<QColor>{grey(), QVTool::redColor()}, 13);
  addSubview(hotLine_);
}

void QVPayingView::layoutSubviews() {
  const QRectF area = bounds();
  // Measured first, because the field and the rule are both placed from this label's frame.
  kind_->sizeToFit();
  const QSizeF kind = kind_->bounds().size();
  kind_->setFrame(QRectF(19, 36, kind.width(), kind.height()));
  // QRectF::right() is exactly x + width, without the one-off of the integer QRect. A caption 75
  // wide thus puts the field at 19 + 75 + 12 = 106.
  field_->setFrame(QRectF(kind_->frame().right() + 12, kind_->frame().top(), 200, kind.height()));
  rule_->setFrame(QRectF(kSide, kind_->frame().bottom() + 21, area.width() - 2 * kSide, 0.4));

  // Anchors the lower group. In a form 489 high the button's top is at 489 − 25 − 44 = 420.
  button_->setFrame(
      QRectF(kSide, area.height() - 25 - kButtonHeight, area.width() - 2 * kSide, kButtonHeight));
  const double noteWidth = area.width() - 25;
  // A note's height depends on the width it is given, so it has to be measured before its top can
  // be worked out from the view below.
  const double hotLineHeight = hotLine_->heightForWidth(noteWidth);
  hotLine_->setFrame(
      QRectF(0, button_->frame().top() - 35 - hotLineHeight, noteWidth, hotLineHeight));
  const double availabilityHeight = availability_->heightForWidth(noteWidth);
  availability_->setFrame(
      QRectF(0, hotLine_->frame().top() - 18 - availabilityHeight, noteWidth, availabilityHeight));
}
