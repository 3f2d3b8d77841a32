#include "app/messages/QVMessagesScreens.h"

#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "app/messages/QVChatViewController.h"
#include "app/messages/QVMessageCenterViewController.h"
#include "app/messages/QVMessageListViewController.h"
#include "app/messages/QVMessageViewController.h"
#include "app/messages/QVNoticationCenterViewController.h"
#include "app/messages/QVSubscribePricesViewController.h"
#include "app/messages/QVSystemMessageListViewController.h"

namespace QVMessagesScreens {
namespace {

// A factory making a T titled by the opener (its own title when none is given).
template <class T>
QVScreens::Factory titled(QString fallback = {}) {
  return [fallback](const QVScreenValues& values) {
    auto screen = ui::ViewController::create<T>();
    if (values.title)
      screen->setTitle(*values.title);
    else if (!fallback.isEmpty())
      screen->setTitle(fallback);
    return screen;
  };
}

}  // namespace

void registerAll() {
  QVScreens& screens = QVScreens::shared();
  screens.registerScreen(QVScreenNames::kMessageCenterViewController,
                         QVScreens::plain<QVMessageCenterViewController>());
  screens.registerScreen(QVScreenNames::kMessageViewController, titled<QVMessageViewController>());
  screens.registerScreen(QVScreenNames::kChatViewController, [](const QVScreenValues& values) {
    auto chat = ui::ViewController::create<QVChatViewController>();
    chat->setUser(values.user);
    chat->setIsPresent(values.isPresent);
    return chat;
  });
  screens.registerScreen(QVScreenNames::kMessageListViewController,
                         titled<QVMessageListViewController>());
  screens.registerScreen(QVScreenNames::kSystemMessageListViewController,
                         titled<QVSystemMessageListViewController>());
  screens.registerScreen(QVScreenNames::kNoticationCenterViewController,
                         titled<QVNoticationCenterViewController>());
  screens.registerScreen(QVScreenNames::kSubscribePricesViewController,
                         titled<QVSubscribePricesViewController>(QStringLiteral("报价提醒")));
}

}  // namespace QVMessagesScreens
