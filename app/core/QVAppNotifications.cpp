/*
 * Packs a sign-in change into the keyed values a notification carries and unpacks it again.
 */
#include "app/core/QVAppNotifications.h"

namespace {

const QString kIsLoginKey = QStringLiteral("QVIsLoginKey");
const QString kUserModelKey = QStringLiteral("userModel");

}  // namespace

rt::UserInfo QVLoginStateChange::toUserInfo() const {
  rt::UserInfo info{{kIsLoginKey, isLogin}};
  // A null model leaves its key out, and fromUserInfo turns the missing key back into null.
  if (userModel) info.emplace(kUserModelKey, userModel);
  return info;
}

std::optional<QVLoginStateChange> QVLoginStateChange::fromUserInfo(const rt::UserInfo& info) {
  const auto isLogin = rt::userInfoValue<bool>(info, kIsLoginKey);
  if (!isLogin) return std::nullopt;
  return QVLoginStateChange{
      *isLogin,
      rt::userInfoValue<std::shared_ptr<QVUserModel>>(info, kUserModelKey).value_or(nullptr)};
}
