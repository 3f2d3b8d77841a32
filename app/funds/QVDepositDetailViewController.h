#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "app/base/QVViewController.h"
#include "app/core/QVScreenKit.h"
#include "platform/ui/controllers/alert_view.h"

namespace ui {
class Button;
class ScrollView;
}  // namespace ui
class AttributedLabel;
class QVAlipayAccountView;
class QVBankAccountView;
class QVDepositDetailTopView;
class QVDepositTimeView;
class QVDepostTimeHandle;
class QVHandleProgressView;
class QVInvideBottomView;
class QVPayingBottomView;
class QVUnionPayAccountView;
struct QVDeposit;
struct QVWithdraw;

// One deposit ("充值详情") or withdrawal ("取款详情") of the records, as the list passed it.
//
//   cancel item "取消充值" / "取消提款"  an unpaid deposit within its 24 hours; a withdrawal in 1
//   hint strip                          an unpaid, open Alipay or bank deposit
//   head                                every order
//   progress steps                      every withdrawal; a deposit in progress or done
//   countdown, card, rate and remark    any other deposit (the card by type: Alipay, bank,
//                                       UnionPay; WeChat none; no remark line for UnionPay)
//   pay bar                             an unpaid deposit; every other order the contact bar
//
// - Cancel asks "确定取消该充值订单吗?" / "确定取消该提款订单吗?"; "确定" sends the delete once
//   under "取消中...": "取消成功" and back to the list, or the status's text.
// - The pay button: Alipay, bank and WeChat deposits are told how to pay; a UnionPay deposit
//   fetches its gateway order and starts the payment plug-in from this screen ("支付成功" and
//   back, or an alert). One tap pays once, until the plug-in answers or the fetch fails.
// - The countdown runs on the main loop; at 0 the pay button greys ("已超时"), the cancel item
//   goes and the Alipay and bank cards stop answering.
// - The chat is pushed on this screen's own stack; the hot line is offered in an alert.
// - An order whose id is not a positive whole number is neither cancelled nor paid.
class QVDepositDetailViewController : public QVViewController, public ui::AlertViewDelegate {
 public:
  static constexpr int kCancelAlertTag = 1111;
  static constexpr int kHotLineAlertTag = 1000;
  static constexpr double kHintHeight = 38;
  static constexpr double kProgressOffset = 100;
  static constexpr double kCountdownHeight = 44;
  static constexpr double kBottomHintsHeight = 80;

  QVDepositDetailViewController();
  ~QVDepositDetailViewController() override;

  const std::shared_ptr<QVDeposit>& deposit() const { return deposit_; }
  void setDeposit(std::shared_ptr<QVDeposit> deposit) { deposit_ = std::move(deposit); }
  const std::shared_ptr<QVWithdraw>& withdraw() const { return withdraw_; }
  void setWithdraw(std::shared_ptr<QVWithdraw> withdraw) { withdraw_ = std::move(withdraw); }

  std::shared_ptr<ui::ScrollView> baseScrollView() const { return baseScrollView_; }
  std::shared_ptr<ui::View> containerView() const { return container_; }
  std::shared_ptr<ui::View> hintView() const { return hintView_; }
  std::shared_ptr<QVDepositDetailTopView> topview() const { return topview_; }
  std::shared_ptr<QVDepositTimeView> timeView() const { return timeView_; }
  const std::shared_ptr<QVDepostTimeHandle>& timeHandle() const { return timeHandle_; }
  std::shared_ptr<QVAlipayAccountView> alipayView() const { return alipayView_; }
  std::shared_ptr<QVBankAccountView> bankView() const { return bankView_; }
  std::shared_ptr<QVUnionPayAccountView> unionpayView() const { return unionpayView_; }
  std::shared_ptr<ui::View> bottomHintView() const { return bottomHintView_; }
  std::shared_ptr<QVHandleProgressView> handleView() const { return handleView_; }
  std::shared_ptr<QVPayingBottomView> payBottonView() const { return payBottonView_; }
  std::shared_ptr<QVInvideBottomView> bottomView() const { return bottomView_; }
  std::shared_ptr<ui::Button> rightBtn() const { return rightBtn_; }
  const std::shared_ptr<ui::AlertView>& alertView() const { return alertView_; }

  void deleteDeposit();
  void gotoTel();
  void gotoMeChatVC();
  // The pay bar's button: by the deposit's channel.
  void recharge();
  void dinPayWithOrderID(std::optional<qint64> depositID);
  // The plug-in's answer.
  void paymentResult(const QString& result);
  static void showCode(int status);

  // Overridden from QVViewController:
  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  // Overridden from ui::AlertViewDelegate:
  void alertViewClickedButtonAtIndex(ui::AlertView& alert, int buttonIndex) override;

 private:
  void layoutSubViews();
  bool isUnpaidDeposit() const;
  bool showsCancel() const;
  bool showsHint() const;
  bool showsProgress() const;
  void addBottomBar();
  std::shared_ptr<ui::View> makeHintView() const;
  std::shared_ptr<ui::View> makeBottomHintView() const;
  void startCountdown();
  void applyTimeout();
  void showAlert(const QString& title, const QString& message, int tag, const QString& cancel,
                 const QStringList& others = {});
  void sendCancel();

  QVScreenKit kit_{this};
  std::shared_ptr<QVDeposit> deposit_;
  std::shared_ptr<QVWithdraw> withdraw_;
  std::shared_ptr<ui::ScrollView> baseScrollView_;
  std::shared_ptr<ui::View> container_;
  std::shared_ptr<ui::View> hintView_;
  std::shared_ptr<QVDepositDetailTopView> topview_;
  std::shared_ptr<QVDepositTimeView> timeView_;
  std::shared_ptr<QVDepostTimeHandle> timeHandle_;
  std::shared_ptr<QVAlipayAccountView> alipayView_;
  std::shared_ptr<QVBankAccountView> bankView_;
  std::shared_ptr<QVUnionPayAccountView> unionpayView_;
  std::shared_ptr<ui::View> bottomHintView_;
  std::shared_ptr<QVHandleProgressView> handleView_;
  std::shared_ptr<QVPayingBottomView> payBottonView_;
  std::shared_ptr<QVInvideBottomView> bottomView_;
  std::shared_ptr<ui::Button> rightBtn_;
  std::shared_ptr<ui::AlertView> alertView_;
  // Out from the pay button until the plug-in answers or the fetch fails.
  std::shared_ptr<const void> paying_;
  double contentHeight_ = 0;
  double barHeight_ = 0;
};
