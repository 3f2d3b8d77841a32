#include "app/shell/QVUnreadCount.h"

#include <limits>
#include <memory>

#include "app/api/QVUserModel.h"
#include "app/api/QVUserTool.h"
#include "app/base/MsgCalculate.h"
#include "app/core/QVAppNotifications.h"
#include "app/session/QVLogin.h"
#include "platform/services/chat.h"

namespace {

// The server's two counters together, held at the top of the range instead of overflowing;
// a missing or negative counter adds nothing.
qint64 unreadOnServer(const QVUser& user) {
  qint64 sum = 0;
  for (const auto& counter : {user.unread_notifications_counter, user.unread_messages_counter}) {
    const qint64 value = counter.value_or(0);
    if (value <= 0) continue;
    sum = value > std::numeric_limits<qint64>::max() - sum ? std::numeric_limits<qint64>::max()
                                                           : sum + value;
  }
  return sum;
}

}  // namespace

QVUnreadCount& QVUnreadCount::shared() {
  static QVUnreadCount unread;
  return unread;
}

QVUnreadCount::QVUnreadCount() {
  QVNotify::observe(QVNotes::LoginStateChange, observing_,
                    [this](const QVLoginStateChange&) { loginStateDidChange(); });
}

void QVUnreadCount::reset() {
  ++round_;
  counted_ = false;
  MsgCalculate::cleanMessageCount();
}

void QVUnreadCount::loginStateDidChange() {
  reset();
  count();
}

void QVUnreadCount::count() {
  if (counted_) return;
  counted_ = true;
  const unsigned round = round_;
  const auto current = [this, round] { return round_ == round; };

  if (QVLogin::isLoginState()) {
    QVUserTool::userDetialWithSuccess(
        [current](int, const net::HeaderFields&, const std::shared_ptr<QVUserModel>& result) {
          if (!current() || !result || !result->user) return;
          MsgCalculate::updateMessageCount(unreadOnServer(*result->user));
        },
        nullptr, nullptr);
  }
  svc::Chat::shared().getUnreadMessages([current](const std::vector<svc::ChatMessage>& messages,
                                                  const std::optional<svc::ChatError>&) {
    if (!current()) return;
    MsgCalculate::updateMessageCount(static_cast<qint64>(messages.size()));
  });
}
