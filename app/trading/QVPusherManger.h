#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "app/session/QVAccountFeedLink.h"

struct QVOrder;
struct QVPositions;

namespace rt {
class Timer;
}
namespace svc {
class RealtimeReference;
class RealtimeSnapshot;
}  // namespace svc

// The realtime account feed: fetches the account record, signs in to the realtime database
// with the token it carries and observes the signed-in user's account node "accounts/<uid>"
// and order node "orders/<uid>". Every account event replaces `position` and posts
// "QV_Notification_ReloadView". An order event posts "QV_Notification_OrderReload" with the
// order as object and shows the position-change bar when the order is new to the feed or its
// state (status, status name) changed since the feed last saw it, except for the first event
// after the feed starts or after disConnect(). The feed remembers the states it saw until
// sign-out.
//
// A dropped stream loses the changes in between; once it is back the database delivers both
// nodes anew: the account replaces `position` (the screens reload once) and the latest order
// is announced only if it changed meanwhile, which makes the order lists refetch. A failed
// keychain write of the realtime token is reported to the crash reports.
//
// Every answer and event belongs to the link that asked for it: once that link has ended
// (sign-out, or a sign-out and a new sign-in) it is dropped. A failed realtime sign-in is
// retried with a growing delay and given up after kMaxSignInAttempts. Main thread only.
class QVPusherManger : public QVAccountFeedLink,
                       public std::enable_shared_from_this<QVPusherManger> {
 public:
  static constexpr int kMaxSignInAttempts = 5;
  static constexpr double kFirstSignInRetryDelay = 1.0;  // seconds, doubling

  // The one feed of the run, created on first use.
  static const std::shared_ptr<QVPusherManger>& sharedManager();
  // A feed of its own, for tests.
  static std::shared_ptr<QVPusherManger> create();

  ~QVPusherManger() override;

  // Starts the link unless one exists; checks no sign-in of its own.
  void linkWilddogClient() override;
  // Puts the realtime database service online while linked.
  void connect();
  // While linked: the next order event is not announced, and the service goes offline.
  void disConnect();
  // Sign-out: drops the realtime token, the snapshot (posting "QV_Notification_ReloadView"),
  // the realtime sign-in and every observer of the link.
  void removeWilddog() override;

  // The latest account snapshot; null before the first one and after sign-out.
  const std::shared_ptr<QVPositions>& position() const { return position_; }
  void setPosition(std::shared_ptr<QVPositions> position) { position_ = std::move(position); }
  // The order of the latest announced order event; the object of "QV_Notification_OrderReload"
  // points to it.
  const std::shared_ptr<QVOrder>& pushedOrder() const { return pushedOrder_; }

  // How the position-change bar is shown; until the screen layer sets it, the text is logged.
  void setPositionChangeHUD(std::function<void(const QString& status)> show);

  bool isLinked() const { return wilddogClient_ != nullptr; }

 private:
  QVPusherManger();

  void getAuthTokenKey(unsigned long long link);
  void auth(const QString& token, unsigned long long link);
  // Observes `path` below the database for the link; events go to `changed` while it is current.
  std::shared_ptr<svc::RealtimeReference> observe(
      const QString& path, unsigned long long link,
      void (QVPusherManger::*changed)(const svc::RealtimeSnapshot&));
  void child(const QString& uid, unsigned long long link);
  void orderChild(const QString& uid, unsigned long long link);
  void signInFailed(unsigned long long link);
  void cancelSignInRetry();
  void dropLink();
  void accountChanged(const svc::RealtimeSnapshot& snapshot);
  void orderChanged(const svc::RealtimeSnapshot& snapshot);
  // Records the order's state; answers whether it differs from the one last seen (or the
  // order is new to the feed).
  bool rememberOrderState(const QVOrder& order);
  bool isCurrent(unsigned long long link) const { return link == link_ && wilddogClient_; }

  std::shared_ptr<svc::RealtimeReference> wilddogClient_;
  std::shared_ptr<svc::RealtimeReference> childWilddog_;
  std::shared_ptr<svc::RealtimeReference> orderWilddog_;
  bool isFrist_ = false;
  std::shared_ptr<QVPositions> position_;
  std::shared_ptr<QVOrder> pushedOrder_;

  struct OrderState {
    std::optional<qint64> status;
    std::optional<QString> status_name;
    bool operator==(const OrderState&) const = default;
  };
  std::map<std::optional<qint64>, OrderState> orderStates_;  // by order id

  unsigned long long link_ = 0;  // counts links; callbacks carry the one they belong to
  int failedSignIns_ = 0;
  std::shared_ptr<rt::Timer> signInRetry_;
  std::function<void(const QString&)> showPositionChange_;
};
