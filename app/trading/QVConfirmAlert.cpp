/*
 * Shows one confirmation alert at a time and keeps the block that its confirm button runs. ask
 * stores block and alert together, and a press or dismiss clears both. Create it through create():
 * the alert gets its delegate from weak_from_this, which is empty without a shared owner.
 */
#include "app/trading/QVConfirmAlert.h"

#include "app/core/widgets/UIAlertViewQuick.h"

std::shared_ptr<QVConfirmAlert> QVConfirmAlert::create() {
  return std::make_shared<QVConfirmAlert>();
}

void QVConfirmAlert::ask(const QString& title, std::function<void()> confirmed, int tag,
                         const QString& message) {
  // Must come before the new block is stored, because dismiss clears confirmed_.
  dismiss();
  confirmed_ = std::move(confirmed);
  alert_ = UIAlertViewQuick::showWithTitle(title, message, weak_from_this(), QStringLiteral("确定"),
                                           QStringLiteral("取消"));
  alert_->setTag(tag);
}

void QVConfirmAlert::dismiss() {
  if (alert_) alert_->dismissWithClickedButtonIndex(0, false);
  alert_.reset();
  confirmed_ = nullptr;
}

void QVConfirmAlert::alertViewClickedButtonAtIndex(ui::AlertView& alert, int buttonIndex) {
  // A late press on a replaced alert must not run the block of the newer one.
  if (&alert != alert_.get()) return;
  // The block is taken out and the members are cleared before it runs, so it may call ask again
  // without its new alert being wiped afterwards.
  auto confirmed = std::move(confirmed_);
  alert_.reset();
  confirmed_ = nullptr;
  if (buttonIndex == 0 && confirmed) confirmed();
}
