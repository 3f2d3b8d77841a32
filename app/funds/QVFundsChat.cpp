#include "app/funds/QVFundsChat.h"

#include "app/api/QVUser.h"
#include "app/base/MsgCalculate.h"
#include "app/core/QVTool.h"
#include "app/session/QVLogin.h"
#include "platform/runtime/log.h"
#include "platform/services/chat.h"
#include "platform/services/screens/chat_view_manager.h"

namespace QVFundsChat {
namespace {

svc::ChatViewStyle style() {
  const QColor red = QVTool::redColor();
  return {Qt::white, Qt::white, red, red};
}

void setClientInfo() {
  const auto user = QVLogin::getUserInfor();
  svc::ChatClientInfo info{{QStringLiteral("source"), QStringLiteral("iOS客户端")}};
  const auto add = [&info](const char* key, const std::optional<QString>& value) {
    if (value) info[QString::fromLatin1(key)] = *value;
  };
  add("name", user->name);
  add("comment", user->id ? std::optional(QString::number(*user->id)) : std::nullopt);
  add("tel", user->phone);
  add("avatar", user->avatar_url);
  add("email", user->email);
  svc::Chat::shared().setClientInfo(info);
}

}  // namespace

void presentFrom(ui::ViewController& controller) {
  (void)controller;
  rt::logWarning(QStringLiteral("chat: showing the chat in a stack of its own is still to come"));
  setClientInfo();
  MsgCalculate::updateMessageCount(0);
}

void pushOn(ui::ViewController& controller) {
  setClientInfo();
  svc::ChatViewManager(style()).pushChatViewController(controller);
}

}  // namespace QVFundsChat
