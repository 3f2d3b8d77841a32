/*
 * Runs a sign-in as a question to the installed asker and keeps the confirmed accounts by platform
 * name. authenticate() passes the asker a callback that stores the account in records_, and every
 * outcome, early failures included, reaches the caller through answerLater().
 */
#include "platform/services/social_sign_in.h"

#include <QRandomGenerator>
#include <memory>

#include "platform/runtime/dispatch.h"
#include "platform/runtime/log.h"
#include "platform/runtime/settings.h"

namespace svc {
namespace {

// Joins four random 32-bit numbers, each padded to 8 hex digits (0x2a gives "0000002a"), so the
// token is always 32 characters long.
QString newAccessToken() {
  QString token;
  for (int i = 0; i < 4; ++i)
    token += QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QChar(u'0'));
  return token;
}

void answerLater(const SocialSignIn::Completion& done, int code) {
  if (!done) return;
  rt::dispatch::main([done, code] { done(code); });
}

}  // namespace

SocialSignIn& SocialSignIn::shared() {
  static SocialSignIn instance;
  return instance;
}

void SocialSignIn::setAsker(Asker asker) {
  asker_ = std::move(asker);
}

QString SocialSignIn::displayName(const QString& platformName) {
  if (platformName == kQQ) return QStringLiteral("QQ");
  if (platformName == kWeibo) return QStringLiteral("微博");
  if (platformName == kWeChat) return QStringLiteral("微信");
  return {};
}

void SocialSignIn::authenticate(const QString& platformName, Completion done) {
  if (displayName(platformName).isEmpty()) {
    rt::logWarning(QStringLiteral("social sign-in: unknown platform \"%1\"").arg(platformName));
    answerLater(done, kUnavailable);
    return;
  }
  if (!asker_) {
    rt::logWarning(
        QStringLiteral("social sign-in: nobody can be asked for a %1 account").arg(platformName));
    answerLater(done, kUnavailable);
    return;
  }
  // The answer may come at once or much later; it must be taken once.
  auto answered = std::make_shared<bool>(false);
  // Copies of this callback share one flag through the shared_ptr; a plain bool captured by value
  // would let each copy answer once.
  asker_(platformName, [this, platformName, done, answered](std::optional<SocialAccount> account) {
    if (*answered) return;
    *answered = true;
    if (!account) {
      rt::logInfo(QStringLiteral("social sign-in: %1 cancelled").arg(platformName));
      answerLater(done, kCancelled);
      return;
    }
    account->accessToken = newAccessToken();
    // Stored before the completion is queued, so `done` can already read it through
    // accountRecord(). A later sign-in replaces the record, while a cancelled one leaves it alone.
    records_[platformName] = *account;
    rt::logInfo(QStringLiteral("social sign-in: %1 account confirmed").arg(platformName));
    answerLater(done, kSuccess);
  });
}

std::optional<SocialAccount> SocialSignIn::accountRecord(const QString& platformName) const {
  const auto found = records_.find(platformName);
  if (found == records_.end()) return std::nullopt;
  return found->second;
}

bool SocialSignIn::isWeChatInstalled() const {
  return rt::settings().weChatInstalled;
}

void SocialSignIn::resetForTesting() {
  asker_ = nullptr;
  records_.clear();
}

}  // namespace svc
