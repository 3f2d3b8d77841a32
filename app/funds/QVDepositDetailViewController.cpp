/*
 * Shows one order and lets the user cancel it, pay it or contact support. The deposit or
 * withdrawal must be set before the view loads, because viewDidLoad() builds the screen once and
 * picks its parts from the order's status and channel at that moment. If both are set, the deposit
 * wins. Building leaves the total content height and the bar's height in two fields, which
 * viewDidLayoutSubviews() uses to place the scroll view and the bar. Cancelling passes through an
 * alert before the request is sent, while paying by UnionPay goes from a request to the payment
 * plug-in and back to paymentResult().
 */
#include "app/funds/QVDepositDetailViewController.h"

#include "app/api/QVDeposit.h"
#include "app/api/QVDepositTool.h"
#include "app/api/QVWithdraw.h"
#include "app/api/QVWithdrawTool.h"
#include "app/core/QVBind.h"
#include "app/core/QVHUD.h"
#include "app/core/QVTool.h"
#include "app/core/widgets/AttributedLabel.h"
#include "app/core/widgets/QVInvideBottomView.h"
#include "app/funds/QVAccountCards.h"
#include "app/funds/QVDepositDetailTopView.h"
#include "app/funds/QVDepositTimeView.h"
#include "app/funds/QVDepostTimeHandle.h"
#include "app/funds/QVDinpayHandOver.h"
#include "app/funds/QVFundsChat.h"
#include "app/funds/QVFundsInterfaceFiles.h"
#include "app/funds/QVFundsSettings.h"
#include "app/funds/QVFundsTexts.h"
#include "app/funds/QVHandleProgressView.h"
#include "app/funds/QVPayingBottomView.h"
#include "app/market/QVQuoteText.h"
#include "platform/graphics/font.h"
#include "platform/runtime/device.h"
#include "platform/services/payment.h"
#include "platform/ui/containers/scroll_view.h"
#include "platform/ui/controllers/bar_item.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"

namespace {

// The scroll view starts this far down; automatic insets are turned off in layoutSubViews(), so
// the space is not added twice.
constexpr double kBarsHeight = 64;
constexpr double kCountdownInset = 15;

QColor hex(const char* text) {
  return QVTool::colorWithHexString(QLatin1String(text));
}

}  // namespace

QVDepositDetailViewController::QVDepositDetailViewController() = default;
QVDepositDetailViewController::~QVDepositDetailViewController() = default;

void QVDepositDetailViewController::viewDidLoad() {
  QVViewController::viewDidLoad();
  layoutSubViews();
}

// A missing status is read as 0 here and in the other status tests.
bool QVDepositDetailViewController::isUnpaidDeposit() const {
  return deposit_ && deposit_->status.value_or(0) == QVDepositStatus::Unpaid;
}

// For a deposit the withdrawal is not looked at, even if one is set.
bool QVDepositDetailViewController::showsCancel() const {
  if (deposit_) return isUnpaidDeposit() && !deposit_->timeout;
  return withdraw_ && withdraw_->status.value_or(0) == QVWithdrawStatus::Submitted;
}

bool QVDepositDetailViewController::showsHint() const {
  if (!deposit_ || !isUnpaidDeposit() || deposit_->timeout) return false;
  const qint64 type = deposit_->payment_type.value_or(-1);
  return type == QVPaymentType::Alipay || type == QVPaymentType::BankCard;
}

// True whenever there is no deposit. layoutSubViews() relies on this: it returns after the
// progress steps, so the code below that return can use deposit_ without a null check.
bool QVDepositDetailViewController::showsProgress() const {
  if (!deposit_) return true;
  const qint64 status = deposit_->status.value_or(0);
  return status == QVDepositStatus::Succeeded || status == QVDepositStatus::InProgress;
}

// --- Building

void QVDepositDetailViewController::layoutSubViews() {
  navigationItem()->setTitle(deposit_ ? QStringLiteral("充值详情") : QStringLiteral("取款详情"));
  view()->setBackgroundColor(Qt::white);
  setAutomaticallyAdjustsScrollViewInsets(false);

  // Without this branch rightBtn_ stays null, which applyTimeout() allows for.
  if (showsCancel()) {
    rightBtn_ = ui::View::create<ui::Button>(ui::ButtonType::Custom, QRectF(0, 0, 64, 36));
    rightBtn_->setTitle(deposit_ ? QStringLiteral("取消充值") : QStringLiteral("取消提款"),
                        ui::ControlState::Normal);
    rightBtn_->titleLabel()->setFont(gfx::Font::system(14));
    rightBtn_->setContentHorizontalAlignment(ui::ControlContentHorizontalAlignment::Right);
    QVBind::control(*rightBtn_, ui::ControlEvent::TouchUpInside, this,
                    &QVDepositDetailViewController::deleteDeposit);
    navigationItem()->setRightBarButtonItem(ui::BarButtonItem::withCustomView(rightBtn_));
  }

  baseScrollView_ = ui::View::create<ui::ScrollView>();
  baseScrollView_->setBackgroundColor(Qt::transparent);
  view()->addSubview(baseScrollView_);
  container_ = ui::View::create<ui::View>();
  container_->setBackgroundColor(Qt::transparent);
  baseScrollView_->addSubview(container_);
  // Must come before the content height is summed up, as it sets barHeight_.
  addBottomBar();

  const double width = rt::Device::current().screenSize().width();
  double top = 0;
  // The strip pushes the parts below it down by its height: the head starts at 38 with it and at 0
  // without it.
  if (showsHint()) {
    hintView_ = makeHintView();
    hintView_->setFrame(QRectF(0, 0, width, kHintHeight));
    container_->addSubview(hintView_);
    top = kHintHeight;
  }
  topview_ = QVFundsInterfaceFiles::load<QVDepositDetailTopView>(
      QVFundsInterfaceFiles::kDepositDetailTopView);
  topview_->setFrame(QRectF(0, top, width, QVDepositDetailTopView::kHeight));
  container_->addSubview(topview_);
  if (deposit_)
    topview_->setDeposit(deposit_);
  else
    topview_->setWithdraw(withdraw_);
  contentHeight_ = top + QVDepositDetailTopView::kHeight + barHeight_;

  if (showsProgress()) {
    // The steps start 100 points below the head's top while the head is 128 high, so they cover
    // its last 28 points. They are added after the head so that they lie over it.
    handleView_ = QVFundsInterfaceFiles::load<QVHandleProgressView>(
        QVFundsInterfaceFiles::kHandleProgressView);
    handleView_->setFrame(QRectF(0, top + kProgressOffset, width, QVHandleProgressView::kHeight));
    container_->addSubview(handleView_);
    if (deposit_)
      handleView_->setDeposit(deposit_);
    else
      handleView_->setWithdraw(withdraw_);
    contentHeight_ += QVHandleProgressView::kHeight;
    return;
  }

  timeView_ =
      QVFundsInterfaceFiles::load<QVDepositTimeView>(QVFundsInterfaceFiles::kDepositTimeView);
  timeView_->setFrame(QRectF(kCountdownInset, topview_->frame().bottom(),
                             width - 2 * kCountdownInset, kCountdownHeight));
  container_->addSubview(timeView_);
  std::shared_ptr<QVOrderCardView> card;
  // Stays 0 for a channel without a card, so the hints below move up to the countdown's bottom
  // edge.
  double cardHeight = 0;
  switch (deposit_->payment_type.value_or(-1)) {
    case QVPaymentType::Alipay:
      // The card is kept twice: in its typed field for applyTimeout() and the accessors, and in
      // the common pointer for placing and filling it below.
      card = alipayView_ = QVFundsInterfaceFiles::load<QVAlipayAccountView>(
          QVFundsInterfaceFiles::kAlipayAccountView);
      cardHeight = QVAlipayAccountView::kHeight;
      break;
    case QVPaymentType::BankCard:
      card = bankView_ =
          QVFundsInterfaceFiles::load<QVBankAccountView>(QVFundsInterfaceFiles::kBankAccountView);
      cardHeight = QVBankAccountView::kHeight;
      break;
    case QVPaymentType::UnionPay:
      card = unionpayView_ = QVFundsInterfaceFiles::load<QVUnionPayAccountView>(
          QVFundsInterfaceFiles::kUnionPayAccountView);
      cardHeight = QVUnionPayAccountView::kHeight;
      break;
    default:
      break;
  }
  if (card) {
    card->setFrame(QRectF(0, timeView_->frame().bottom(), width, cardHeight));
    container_->addSubview(card);
    card->setDeposit(deposit_);
  }
  bottomHintView_ = makeBottomHintView();
  bottomHintView_->setFrame(
      QRectF(0, timeView_->frame().bottom() + cardHeight, width, kBottomHintsHeight));
  container_->addSubview(bottomHintView_);
  // An unpaid bank deposit with a strip thus sums up to 38 + 128 + 44 + 80 = 290, plus the heights
  // of the bar and the card.
  contentHeight_ += kCountdownHeight + cardHeight + kBottomHintsHeight;
  // Comes last, so that the views a tick touches already exist.
  startCountdown();
}

// Creates exactly one of the two bars and records its height. The bar goes into the screen's own
// view, not the scroll view, so it stays put while the content scrolls.
void QVDepositDetailViewController::addBottomBar() {
  const std::weak_ptr<ui::ViewController> weak = weak_from_this();
  if (isUnpaidDeposit()) {
    payBottonView_ =
        QVFundsInterfaceFiles::load<QVPayingBottomView>(QVFundsInterfaceFiles::kPayingBottomView);
    payBottonView_->setOnlineBlock(
        QVBind::block(this, &QVDepositDetailViewController::gotoMeChatVC));
    payBottonView_->setCallBlock(QVBind::block(this, &QVDepositDetailViewController::gotoTel));
    payBottonView_->setRechargeBlock(QVBind::block(this, &QVDepositDetailViewController::recharge));
    view()->addSubview(payBottonView_);
    barHeight_ = QVPayingBottomView::kHeight;
    return;
  }
  bottomView_ = QVInvideBottomView::create();
  // If create() returns null, a plain instance takes its place, because the lines below use the
  // pointer unchecked.
  if (!bottomView_) bottomView_ = ui::View::create<QVInvideBottomView>();
  bottomView_->setOnlineBlock(QVBind::block(this, &QVDepositDetailViewController::gotoMeChatVC));
  bottomView_->setCallBlock(QVBind::block(this, &QVDepositDetailViewController::gotoTel));
  view()->addSubview(bottomView_);
  barHeight_ = QVInvideBottomView::kHeight;
}

// Places the parts that depend on the view's size; the views inside the container keep the frames
// they got while building. In a view 667 high with a bar of 50, the bar starts at 617 and the
// scroll view is 617 - 64 = 553 high.
void QVDepositDetailViewController::viewDidLayoutSubviews() {
  QVViewController::viewDidLayoutSubviews();
  const QRectF area = view()->bounds();
  const double barTop = area.height() - barHeight_;
  baseScrollView_->setFrame(QRectF(0, kBarsHeight, area.width(), barTop - kBarsHeight));
  container_->setFrame(QRectF(0, 0, area.width(), contentHeight_));
  baseScrollView_->setContentSize(QSizeF(area.width(), contentHeight_));
  // At most one bar exists. The cast gives both arms of the choice the same pointer type.
  const std::shared_ptr<ui::View> bar =
      payBottonView_ ? std::static_pointer_cast<ui::View>(payBottonView_) : bottomView_;
  if (bar) bar->setFrame(QRectF(0, barTop, area.width(), barHeight_));
}

// Call only when showsHint() is true: it reads deposit_ unchecked and takes whatever is not Alipay
// for a bank deposit.
std::shared_ptr<ui::View> QVDepositDetailViewController::makeHintView() const {
  auto hint = ui::View::create<ui::View>();
  hint->setBackgroundColor(Qt::white);
  auto label = ui::View::create<ui::Label>();
  label->setFont(gfx::Font::system(14));
  label->setTextColor(hex("#666666"));
  label->setText(deposit_->payment_type.value_or(-1) == QVPaymentType::Alipay
                     ? QStringLiteral("●  请您登陆您的支付宝在24h内手动汇款")
                     : QStringLiteral("●  请您登陆您的银行账户在24h内手动汇款"));
  // The label is measured first, because its height is needed to centre it in the strip.
  label->sizeToFit();
  label->setFrame(QRectF(25, (kHintHeight - label->bounds().height()) / 2, label->bounds().width(),
                         label->bounds().height()));
  hint->addSubview(label);
  auto line = ui::View::create<ui::View>(
      QRectF(0, kHintHeight - 1, rt::Device::current().screenSize().width(), 1));
  line->setBackgroundColor(hex("#dedede"));
  hint->addSubview(line);
  return hint;
}

// Needs a deposit. The red ranges are counted in characters of the literal texts, so an edit to a
// text must move its range too.
std::shared_ptr<ui::View> QVDepositDetailViewController::makeBottomHintView() const {
  auto hints = ui::View::create<ui::View>();
  hints->setBackgroundColor(Qt::white);
  const auto addLine = [&hints](const QString& text, long redStart, long redLength, double top) {
    auto line = ui::View::create<AttributedLabel>();
    line->setFont(gfx::Font::system(13));
    line->setTextColor(hex("#999999"));
    line->setText(text);
    line->setColor(QVTool::redColor(), redStart, redLength);
    line->setFrame(QRectF(25, top, rt::Device::current().screenSize().width() - 40, 20));
    hints->addSubview(line);
  };
  const QString rate =
      QStringLiteral("●  当前汇率: %1人民币/美元")
          .arg(deposit_->usd_rate ? QVQuoteText::plainNumber(*deposit_->usd_rate) : QString());
  // Red starts at index 8, the space after the colon, and runs to the end. For a rate of 6.5 the
  // text has 18 characters, so 10 are red: the space, the number and the unit.
  addLine(rate, 8, rate.size() - 8, 15);
  if (deposit_->payment_type.value_or(-1) != QVPaymentType::UnionPay)
    addLine(QStringLiteral("●  请务必在汇款附言中填写您的转账备注信息"), 16, 4, 43);
  return hints;
}

// --- The countdown

void QVDepositDetailViewController::startCountdown() {
  timeHandle_ = std::make_shared<QVDepostTimeHandle>(deposit_->created_at.value_or(QString()));
  // The block holds the screen weakly: the screen owns the timer and the timer keeps the block, so
  // a strong pointer would form a cycle and neither would be freed. A tick that arrives after the
  // screen has gone does nothing.
  timeHandle_->setSecondBlock([weak = weak_from_this()](long long second) {
    const auto self = std::static_pointer_cast<QVDepositDetailViewController>(weak.lock());
    if (!self) return;
    self->timeView_->setSecond(second);
    if (second == 0) self->applyTimeout();
  });
  timeHandle_->startTiming();
}

// Changes only the views on screen; the deposit itself is left as it was. Each view is tested
// because only those that suit the order were built. Running it twice gives the same state.
void QVDepositDetailViewController::applyTimeout() {
  if (payBottonView_) payBottonView_->setIsTimeout(true);
  if (rightBtn_) rightBtn_->setHidden(true);
  if (alipayView_) alipayView_->setUserInteractionEnabled(false);
  if (bankView_) bankView_->setUserInteractionEnabled(false);
}

// --- Alerts

void QVDepositDetailViewController::showAlert(const QString& title, const QString& message, int tag,
                                              const QString& cancel, const QStringList& others) {
  if (alertView_) {
    alertView_->dismissWithClickedButtonIndex(0, false);
    alertView_.reset();
  }
  alertView_ = ui::AlertView::create(
      title, message, std::static_pointer_cast<QVDepositDetailViewController>(shared_from_this()),
      cancel, others);
  alertView_->setTag(tag);
  alertView_->show();
}

void QVDepositDetailViewController::alertViewClickedButtonAtIndex(ui::AlertView& alert,
                                                                  int buttonIndex) {
  // The tag is read before the reset below, which may release the alert's last owner.
  const int tag = alert.tag();
  // The pointer is cleared only for the current alert, so a late answer from a replaced one does
  // not drop its successor.
  if (&alert == alertView_.get()) alertView_.reset();
  // Button 0 is the cancel button, and 1 is the first of the others.
  if (buttonIndex != 1) return;
  // Any tag but the cancel one leads to dialling. The plain notices with tag 0 have no button 1
  // and so stop above; a new alert with a second button needs a branch of its own here.
  if (tag == kCancelAlertTag)
    sendCancel();
  else
    QVFundsSettings::dialHotLine();
}

// --- Cancelling

void QVDepositDetailViewController::deleteDeposit() {
  showAlert(
      QStringLiteral("提示"),
      deposit_ ? QStringLiteral("确定取消该充值订单吗?") : QStringLiteral("确定取消该提款订单吗?"),
      kCancelAlertTag, QStringLiteral("取消"), {QStringLiteral("确定")});
}

void QVDepositDetailViewController::sendCancel() {
  // The id comes from the deposit if there is one, the same order of choice as in the send below,
  // so id and endpoint belong together.
  const std::optional<qint64> id = deposit_    ? deposit_->id
                                   : withdraw_ ? withdraw_->id
                                               : std::nullopt;
  // An id that is not a positive whole number names no order: nothing is sent for it.
  if (!id || *id <= 0) return;
  const auto done = [this](int, const net::HeaderFields&, std::shared_ptr<QVModel>) {
    QVHUD::showSuccessWithStatus(QStringLiteral("取消成功"));
    // The success message is shown even when there is no navigation controller to go back with.
    if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(true);
  };
  // Captures nothing, which works because showCode() is static.
  const auto failed = [](int status, const net::HeaderFields*, std::shared_ptr<QVError>,
                         const net::Error&) { showCode(status); };
  auto request = kit_.request().latch(QVAction::Cancel).progress(QStringLiteral("取消中..."));
  // Sending consumes the request, hence the std::move and only one send on either path.
  if (deposit_)
    std::move(request).send(QVDepositTool::depositsDeleteWithID, *id, done, failed, nullptr);
  else
    std::move(request).send(QVWithdrawTool::withdrawsDeleteWithID, *id, done, failed, nullptr);
}

void QVDepositDetailViewController::showCode(int status) {
  QVFundsTexts::showErrorCode(QVFundsTexts::kOrder, status);
}

// --- Contact

void QVDepositDetailViewController::gotoTel() {
  showAlert(QStringLiteral("客服热线"), QVFundsSettings::hotLine(), kHotLineAlertTag,
            QStringLiteral("取消"), {QStringLiteral("拨打")});
}

void QVDepositDetailViewController::gotoMeChatVC() {
  // On this screen's own stack: the window's root (the side menu) has none.
  QVFundsChat::pushOn(*this);
}

// --- Paying

void QVDepositDetailViewController::recharge() {
  // A withdrawal has nothing to pay, so the call ends here.
  if (!deposit_) return;
  switch (deposit_->payment_type.value_or(-1)) {
    case QVPaymentType::Alipay:
      // Tag 0 and no second button make this a pure notice; nothing is sent for the order.
      showAlert(QStringLiteral("提示"), QStringLiteral("请登陆支付宝账号,在24h内完成支付"), 0,
                QStringLiteral("确定"));
      break;
    case QVPaymentType::BankCard:
      showAlert(QStringLiteral("提示"), QStringLiteral("请登陆银行账号或至窗口,在24h内完成支付"), 0,
                QStringLiteral("确定"));
      break;
    case QVPaymentType::WeChat:
      showAlert(QStringLiteral("提示"), QStringLiteral("此版本暂不支持微信支付,请联系客服"), 0,
                QStringLiteral("确定"));
      break;
    case QVPaymentType::UnionPay:
      dinPayWithOrderID(deposit_->id);
      break;
    default:
      break;
  }
}

void QVDepositDetailViewController::dinPayWithOrderID(std::optional<qint64> depositID) {
  if (!depositID || *depositID <= 0) return;
  // The hold is the guard against a second payment: while one is out, this call gives null and the
  // tap is ignored. It is moved into paying_ to outlast this function, since the answers come
  // later. Each way out of the flow must reset paying_, or later taps would go on being ignored.
  auto paying = kit_.hold(QVAction::Deposit);
  if (!paying) return;
  paying_ = std::move(paying);
  kit_.request().send(
      QVDepositTool::dinPayWithID, *depositID,
      [this](int, const net::HeaderFields&, std::shared_ptr<DinpayOptions> result) {
        // Without options there is nothing to start, so the hold is given back and the button can
        // be tapped again.
        if (!result || !result->options) {
          paying_.reset();
          return;
        }
        // The hold stays out across the hand-over; paymentResult() gives it back.
        QVDinpayHandOver::start(
            *result->options, shared_from_this(),
            QVBind::block<const QString&>(this, &QVDepositDetailViewController::paymentResult));
      },
      [this](int status, const net::HeaderFields*, std::shared_ptr<QVError>, const net::Error&) {
        paying_.reset();
        showCode(status);
      },
      nullptr);
}

void QVDepositDetailViewController::paymentResult(const QString& result) {
  // Released before the result is looked at, so success, cancel and failure all free the button.
  paying_.reset();
  if (result == svc::Payment::kSuccess) {
    QVHUD::showSuccessWithStatus(QStringLiteral("支付成功"));
    // Only success leaves the screen; after the other results the user stays and can try again.
    if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(true);
    return;
  }
  // Stays empty for a result that is neither cancel nor failure, and the alert then shows its
  // title alone.
  QString message;
  if (result == svc::Payment::kCancel)
    message = QStringLiteral("用户取消支付");
  else if (result == svc::Payment::kFail)
    message = QStringLiteral("支付失败");
  showAlert(QStringLiteral("提示"), message, 0, QStringLiteral("确定"));
}
