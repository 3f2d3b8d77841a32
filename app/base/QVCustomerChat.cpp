#include "app/base/QVCustomerChat.h"

#include <QString>

#include "app/api/QVUser.h"
#include "app/core/QVTool.h"
#include "app/session/QVLogin.h"

namespace QVCustomerChat {

svc::ChatViewStyle style() {
  const QColor red = QVTool::redColor();
  return {Qt::white, Qt::white, red, red};
}

svc::ChatClientInfo clientInfoFromUser(const QVUser& user) {
  svc::ChatClientInfo info{{QStringLiteral("source"), QStringLiteral("iOS客户端")}};
  const auto add = [&info](const char* key, const std::optional<QString>& value) {
    if (value) info[QString::fromLatin1(key)] = *value;
  };
  add("name", user.name);
  add("comment", user.id ? std::optional(QString::number(*user.id)) : std::nullopt);
  add("tel", user.phone);
  add("avatar", user.avatar_url);
  add("email", user.email);
  return info;
}

std::optional<svc::ChatClientInfo> clientInfoOfSignedInUser() {
  if (!QVLogin::isLoginState()) return std::nullopt;
  return clientInfoFromUser(*QVLogin::getUserInfor());
}

}  // namespace QVCustomerChat
