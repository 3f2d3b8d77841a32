// The invitation records' ways out: the hot line, the customer-service chat and the share
// overlay.
#include <QUrl>

#include "app/api/QVUser.h"
#include "app/base/QVCustomerChat.h"
#include "app/rewards/QVInvideRecordViewController.h"
#include "app/rewards/QVShareViewController.h"
#include "app/session/QVLogin.h"
#include "platform/runtime/settings.h"
#include "platform/services/chat.h"
#include "platform/services/screens/chat_view_manager.h"
#include "platform/ui/layers/view_animation.h"
#include "platform/ui/views/application.h"

namespace {

constexpr int kDialButton = 1;
constexpr double kDimDuration = 0.5;

}  // namespace

void QVInvideRecordViewController::showHotLine() {
  // A new alert takes the place of one still shown; closing it by code answers nothing.
  if (alertView_ && alertView_->isVisible()) alertView_->dismissWithClickedButtonIndex(0, false);
  alertView_.reset();
  auto alert =
      ui::AlertView::create(QStringLiteral("客服热线"), rt::settings().hotLine,
                            std::dynamic_pointer_cast<ui::AlertViewDelegate>(shared_from_this()),
                            QStringLiteral("取消"), {QStringLiteral("拨打")});
  alert->setTag(kHotLineAlertTag);
  alert->show();
  alertView_ = alert;
}

void QVInvideRecordViewController::alertViewClickedButtonAtIndex(ui::AlertView& alert,
                                                                 int buttonIndex) {
  if (alertView_.get() == &alert) alertView_.reset();
  if (alert.tag() != kHotLineAlertTag || buttonIndex != kDialButton) return;
  ui::Application::shared().openURL(QUrl(QStringLiteral("tel:") + rt::settings().hotLineDigits));
}

void QVInvideRecordViewController::openCustomerChat() {
  svc::Chat::shared().setClientInfo(QVCustomerChat::clientInfoFromUser(*QVLogin::getUserInfor()));
  // Onto this page's own stack: the window's root, the side-menu container, has none.
  svc::ChatViewManager(QVCustomerChat::style()).pushChatViewController(*this);
}

void QVInvideRecordViewController::shareInvideView() {
  auto share = ui::ViewController::create<QVShareViewController>();
  share->setIsShare(true);
  share->setModalPresentationStyle(ui::ModalPresentationStyle::OverFullScreen);
  const std::weak_ptr<ui::ViewController> weakShare = share;
  presentViewController(share, true, [weakShare] {
    const auto shown = weakShare.lock();
    if (!shown) return;
    ui::animate(kDimDuration, [shown] { shown->view()->setBackgroundColor(QColor(0, 0, 0, 102)); });
  });
}
