/*
 * Builds a complete remittance slip in one pass when the view loads, with frames worked out from
 * the device's screen size. The two kind() methods supply what differs: titles, account rows, the
 * text to copy and whether there is a QR block. configView() then works downwards, taking
 * positions from labels already placed, so its steps can't be reordered freely; addQRBlock() hands
 * back the y to continue from. Copy buttons send the account or the remark to QVFundsActions, and
 * a long press on the picture opens an action sheet that reports back to this controller.
 */
#include "app/funds/QVRemitSlipViewController.h"

#include "app/api/QVDeposit.h"
#include "app/core/GoogleAnalyticsManager.h"
#include "app/core/NSAttributedStringHelp.h"
#include "app/core/QVTool.h"
#include "app/core/widgets/UIBarButtonItemExtension.h"
#include "app/funds/QVFundsActions.h"
#include "app/funds/QVFundsSettings.h"
#include "app/market/QVQuoteText.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/runtime/device.h"
#include "platform/runtime/settings.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/gestures/long_press_gesture_recognizer.h"

namespace {

constexpr double kBars = 64;
constexpr double kSide = 10;
constexpr double kCopyWidth = 50;
constexpr double kCopyHeight = 25;

QColor grey() {
  return QColor(91, 97, 101);
}

QSizeF fitted(const ui::View& view) {
  return view.sizeThatFits(QSizeF(10000, 10000));
}

// Places the label at its own size with its right edge `right`, its top at `top`.
void placeRight(ui::Label& label, double right, double top) {
  const QSizeF size = fitted(label);
  label.setFrame(QRectF(right - size.width(), top, size.width(), size.height()));
}

// Spaces go in before indexes 4, 8 and so on, never at the start or the end: "1234567890" becomes
// "1234 5678 90", and eight digits get one space. Empty input stays empty.
QString groupsOfFour(const QString& digits) {
  QString grouped;
  for (int i = 0; i < digits.size(); ++i) {
    if (i > 0 && i % 4 == 0) grouped += QLatin1Char(' ');
    grouped += digits.at(i);
  }
  return grouped;
}

}  // namespace

QVRemitSlipViewController::Kind QVAlipayRemitViewController::kind() const {
  const rt::RemittanceAccount& account = QVFundsSettings::remittance();
  // The account must be the first row, because configView() gives that row the copy button.
  return {QStringLiteral("汇款"),
          QStringLiteral("支付宝汇款单页面"),
          true,
          {{QStringLiteral("支付宝 :"), account.alipayAccount},
           {QStringLiteral("开户姓名 :"), account.accountName}},
          account.alipayAccount};
}

// The number is shown in groups of four but copied as stored, so a paste holds none of the spaces
// added for reading.
QVRemitSlipViewController::Kind QVUnionpayRemitViewController::kind() const {
  const rt::RemittanceAccount& account = QVFundsSettings::remittance();
  return {QStringLiteral("汇款信息"),
          QStringLiteral("银联汇款单页面"),
          false,
          {{QStringLiteral("收款账号 :"), groupsOfFour(account.accountNumber)},
           {QStringLiteral("户名 :"), account.accountName},
           {QStringLiteral("开户行 :"), account.branch}},
          account.accountNumber};
}

void QVRemitSlipViewController::viewDidLoad() {
  QVViewController::viewDidLoad();
  configView();
}

void QVRemitSlipViewController::viewWillAppear(bool animated) {
  QVViewController::viewWillAppear(animated);
  GoogleAnalyticsManager::creatGoogleAnalyticsScreenWith(kind().screenName);
}

std::shared_ptr<ui::Label> QVRemitSlipViewController::addLabelWithText(const QString& text,
                                                                       const QColor& textColor) {
  auto label = ui::View::create<ui::Label>();
  label->setText(text);
  label->setFont(gfx::Font::system(16));
  label->setTextColor(textColor);
  view()->addSubview(label);
  return label;
}

// Adds new subviews whenever it runs, so it must run once; viewDidLoad() calls it. Frames come
// from the screen size and do not follow later changes of the view's bounds.
void QVRemitSlipViewController::configView() {
  const Kind slip = kind();
  const QSizeF screen = rt::Device::current().screenSize();
  const double width = screen.width();
  const double spacing = screen.height() == 480 ? 10 : 17;
  view()->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#f3f3f3")));
  navigationItem()->setTitle(slip.title);
  navigationItem()->setLeftBarButtonItem(UIBarButtonItemExtension::barButtonItemWithImageName(
      QStringLiteral("back_nav"), QString(), this, &QVRemitSlipViewController::pop));

  // An empty deposit stands in for a missing one: the optional amounts then print as empty text
  // and the account rows still appear.
  const auto deposit = depositModel_ && depositModel_->deposit ? depositModel_->deposit
                                                               : std::make_shared<QVDeposit>();
  // Without a QR block the first caption is at 81 (64 + 17), or at 74 on a screen 480 high.
  double captionTop = (slip.hasQRCode ? addQRBlock(spacing) : kBars) + spacing;

  // The receiving account.
  for (std::size_t i = 0; i < slip.rows.size(); ++i) {
    auto caption = addLabelWithText(slip.rows[i].caption, grey());
    caption->setFrame(QRectF(QPointF(kSide, captionTop), fitted(*caption)));
    auto value = addLabelWithText(slip.rows[i].value, Qt::black);
    const QSizeF size = fitted(*value);
    // Right-aligned by the measured width: on a screen 320 wide, a value 120 wide starts at 190.
    value->setFrame(QRectF(width - kSide - size.width(),
                           caption->frame().center().y() - size.height() / 2, size.width(),
                           size.height()));
    if (i == 0) accountCopy_ = addCopyButton(value, true, &QVRemitSlipViewController::copyAccount);
    captionTop = caption->frame().bottom() + spacing;
  }

  // The amount and the rate.
  auto amountCaption = addLabelWithText(QStringLiteral("汇款金额 :"), grey());
  amountCaption->setFrame(QRectF(QPointF(kSide, captionTop), fitted(*amountCaption)));
  gfx::TextAttributes red;
  red.font = gfx::Font::system(16);
  red.foregroundColor = Qt::red;
  gfx::TextAttributes black = red;
  black.foregroundColor = Qt::black;
  auto amount = addLabelWithText(QString(), Qt::black);
  amount->setAttributedText(NSAttributedStringHelp::attrTextFromStrs(
      {QStringLiteral("%1人民币")
           .arg(deposit->rmb_amount ? QVQuoteText::plainNumber(*deposit->rmb_amount) : QString()),
       QStringLiteral("%1(美元)")
           .arg(deposit->amount ? QVQuoteText::plainNumber(*deposit->amount) : QString())},
      {red, black}));
  placeRight(*amount, width - kSide, amountCaption->frame().top());
  auto rate = addLabelWithText(
      QStringLiteral("当前汇率%1人民币/美元")
          .arg(deposit->usd_rate ? QVQuoteText::plainNumber(*deposit->usd_rate) : QString()),
      grey());
  // Text and font must be final before placeRight(), which measures the label, so the smaller font
  // replaces the default 16 points first.
  rate->setFont(gfx::Font::system(11));
  placeRight(*rate, width - kSide, amount->frame().bottom());

  // The transfer remark.
  auto remark = addLabelWithText(deposit->account_number.value_or(QString()), Qt::red);
  placeRight(*remark, width - kSide, rate->frame().bottom() + spacing);
  remarkRightLabel_ = remark;
  auto remarkHint = addLabelWithText(QStringLiteral("请填写在转账备注中"), grey());
  remarkHint->setFont(gfx::Font::system(11));
  placeRight(*remarkHint, width - kSide, remark->frame().bottom());
  // The caption comes after the remark because it is centred on it and needs its finished frame.
  auto remarkCaption = addLabelWithText(QStringLiteral("备注"), grey());
  const QSizeF remarkCaptionSize = fitted(*remarkCaption);
  remarkCaption->setFrame(QRectF(kSide,
                                 remark->frame().center().y() - remarkCaptionSize.height() / 2,
                                 remarkCaptionSize.width(), remarkCaptionSize.height()));
  remarkCopy_ = addCopyButton(remark, false, &QVRemitSlipViewController::copyRemark);

  // The hot line.
  auto hotLine = addLabelWithText(
      QStringLiteral("如果有疑问请联系客服或拨打 ") + QVFundsSettings::hotLine(), grey());
  hotLine->setFont(gfx::Font::system(11));
  // Placed upwards from the bottom of the screen, apart from the chain of positions above.
  const QSizeF hotLineSize = fitted(*hotLine);
  hotLine->setFrame(QRectF((width - hotLineSize.width()) / 2,
                           screen.height() - 10 - hotLineSize.height(), hotLineSize.width(),
                           hotLineSize.height()));
}

// The fixed heights depend on the screen: picture top and separator are at 79 and 256 for a height
// of 480, at 79 and 286 for 568, and at 109 and 286 otherwise. Returns the bottom of the heading,
// from which configView() goes on.
double QVRemitSlipViewController::addQRBlock(double spacing) {
  const QSizeF screen = rt::Device::current().screenSize();
  const double width = screen.width();
  const double qrTop = kBars + (screen.height() == 480 || screen.height() == 568 ? 15 : 45);
  const double separatorTop = kBars + (screen.height() == 480 ? 192 : 222);

  auto qr = ui::View::create<ui::ImageView>(QVFundsSettings::remittanceQRImage());
  const QSizeF picture = fitted(*qr);
  qr->setFrame(QRectF((width - picture.width()) / 2, qrTop, picture.width(), picture.height()));
  qr->setUserInteractionEnabled(true);
  auto press = std::make_shared<ui::LongPressGestureRecognizer>();
  press->addTarget(weak_from_this(), [this](ui::GestureRecognizer& recognizer) {
    // Began alone, so that one press opens one sheet.
    if (recognizer.state() == ui::GestureRecognizer::State::Began) showSheet();
  });
  qr->addGestureRecognizer(press);
  view()->addSubview(qr);
  qrImageView_ = qr;

  auto separator = ui::View::create<ui::View>(QRectF(0, separatorTop, width, 0.3));
  separator->setBackgroundColor(QColor(0, 0, 0, 128));
  view()->addSubview(separator);

  auto instruction =
      addLabelWithText(QStringLiteral("长按保存此图片   进入支付宝扫码\n记得复制备注哦"), grey());
  instruction->setFont(gfx::Font::system(15));
  // Zero lifts the line limit, which the line break in the text needs. The label fills what the
  // picture leaves above the separator: a picture 120 high on a screen of 568 leaves 87 points.
  instruction->setNumberOfLines(0);
  instruction->setTextAlignment(gfx::TextAlignment::Center);
  instruction->setFrame(
      QRectF(0, qr->frame().bottom(), width, separatorTop - qr->frame().bottom()));

  auto heading = ui::View::create<ui::Label>();
  heading->setText(QStringLiteral("汇款信息"));
  const QSizeF headingSize = fitted(*heading);
  heading->setFrame(QRectF((width - headingSize.width()) / 2, separatorTop + 0.3 + spacing,
                           headingSize.width(), headingSize.height()));
  view()->addSubview(heading);
  return heading->frame().bottom();
}

std::shared_ptr<ui::Button> QVRemitSlipViewController::addCopyButton(
    const std::shared_ptr<ui::Label>& value, bool centred,
    void (QVRemitSlipViewController::*action)()) {
  auto button = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  button->setBackgroundImage(gfx::Image::named(QStringLiteral("remit_copy_nor")),
                             ui::ControlState::Normal);
  button->setBackgroundImage(gfx::Image::named(QStringLiteral("remit_copy_high")),
                             ui::ControlState::Highlighted);
  // The value must already have its frame, as the button ends 15 points to its left: a value
  // starting at 190 puts the button at 125 to 175. The account button is centred on its value,
  // while the remark button lines up with the remark's top, since a hint follows below.
  const QRectF of = value->frame();
  const double top = centred ? of.center().y() - kCopyHeight / 2 : of.top();
  button->setFrame(QRectF(of.left() - 15 - kCopyWidth, top, kCopyWidth, kCopyHeight));
  button->addTarget(weak_from_this(), ui::ControlEvent::TouchUpInside,
                    [this, action](ui::Control&, const ui::Event*) { (this->*action)(); });
  view()->addSubview(button);
  return button;
}

// Takes the account from kind() and not from the label, whose bank number carries the grouping
// spaces.
void QVRemitSlipViewController::copyAccount() {
  QVFundsActions::copyText(kind().copiedAccount);
}

void QVRemitSlipViewController::copyRemark() {
  if (const auto remark = remarkRightLabel()) QVFundsActions::copyText(remark->text());
}

// Goes back to the root of the stack, not just one screen; without a navigation controller nothing
// happens.
void QVRemitSlipViewController::pop() {
  if (auto* navigation = navigationController()) navigation->popToRootViewControllerAnimated(true);
}

void QVRemitSlipViewController::showSheet() {
  sheet_ = ui::ActionSheet::create(
      QString(), std::static_pointer_cast<QVRemitSlipViewController>(shared_from_this()),
      QStringLiteral("取消"), QString(), {QStringLiteral("保存到相册")});
  sheet_->show();
}

void QVRemitSlipViewController::actionSheetClickedButtonAtIndex(ui::ActionSheet& sheet,
                                                                int buttonIndex) {
  // This may release the sheet behind the reference, so just buttonIndex is used afterwards; 0 is
  // the save entry.
  if (&sheet == sheet_.get()) sheet_.reset();
  if (buttonIndex == 0)
    QVFundsActions::saveQRImage(QStringLiteral("图片保存成功"), QStringLiteral("图片保存失败"));
}
