/*
 * Keeps one realtime link per sign-in and turns its events into notifications for the screens.
 * linkWilddogClient starts a chain: getAuthTokenKey fetches the token, auth signs in with it, and
 * child and orderChild then observe the two nodes, whose events end in accountChanged and
 * orderChanged. Each asynchronous step carries the link number it was started with and checks
 * isCurrent before it touches any state. dropLink ends a link that failed, so that a later
 * linkWilddogClient can start again; removeWilddog also clears what the account left behind.
 */
#include "app/trading/QVPusherManger.h"

#include <QLocale>
#include <boost/json/value.hpp>
#include <cmath>
#include <exception>
#include <vector>

#include "app/api/QVOrder.h"
#include "app/api/QVPositions.h"
#include "app/api/QVPusherTool.h"
#include "app/core/QVAppNotifications.h"
#include "app/session/QVLoginKeys.h"
#include "platform/json/mapper.h"
#include "platform/runtime/keychain.h"
#include "platform/runtime/log.h"
#include "platform/runtime/settings.h"
#include "platform/runtime/timer.h"
#include "platform/services/crash_reports.h"
#include "platform/services/realtime_records.h"
#include "platform/services/realtime_reference.h"

namespace {

const QString kFeedErrorDomain = QStringLiteral("QVPusherManger");
// Codes of kFeedErrorDomain besides the number of failed sign-ins.
constexpr int kKeychainWriteFailed = -1;

// A holding counts when its quantity's integer part is not 0.
bool isHolding(const QVHolds& hold) {
  // The fraction is cut off, not rounded: 0.9 becomes 0 and is no holding, while -1.5 becomes -1
  // and is one. The finite check comes first because infinity would otherwise pass as non-zero.
  return hold.symbol && hold.qty && std::isfinite(*hold.qty) && std::trunc(*hold.qty) != 0.0;
}

// A number as plain text: whole numbers without a fraction, others in their shortest form.
QString numberText(double number) {
  // Prints 3.0 as "3" and leaves 0.25 to the shortest form below. The limit of 1e15 keeps the
  // value well inside the range of qint64, beyond which the cast would be undefined.
  if (std::isfinite(number) && std::trunc(number) == number && std::fabs(number) < 1e15)
    return QString::number(static_cast<qint64>(number));
  return QString::number(number, 'g', QLocale::FloatingPointShortest);
}

QString positionChangeText(const QVOrder& order) {
  // Each absent field becomes empty text, so the separators stay in place. The texts go into a
  // single arg() call, which replaces all markers in one pass; a "%1" inside a name is therefore
  // not taken for a marker.
  const QString symbol = order.product ? order.product->symbol.value_or(QString()) : QString();
  return QStringLiteral("%1:%2 %3(%4) %5")
      .arg(order.status_name.value_or(QString()), symbol, order.side_name.value_or(QString()),
           order.ord_type_name.value_or(QString()), order.qty ? numberText(*order.qty) : QString());
}

}  // namespace

const std::shared_ptr<QVPusherManger>& QVPusherManger::sharedManager() {
  // Never destroyed: it lives for the whole run and holds timers of the main run loop.
  static const auto* instance = new std::shared_ptr<QVPusherManger>(new QVPusherManger);
  return *instance;
}

std::shared_ptr<QVPusherManger> QVPusherManger::create() {
  return std::shared_ptr<QVPusherManger>(new QVPusherManger);
}

QVPusherManger::QVPusherManger() = default;

QVPusherManger::~QVPusherManger() {
  cancelSignInRetry();
}

void QVPusherManger::setPositionChangeHUD(std::function<void(const QString&)> show) {
  showPositionChange_ = std::move(show);
}

void QVPusherManger::linkWilddogClient() {
  // An existing client means a link is running or still signing in, so repeated calls do not start
  // a second chain.
  if (wilddogClient_) return;
  wilddogClient_ = svc::RealtimeReference::withUrl(rt::settings().realtimeUrl);
  // Raised before the first request, so that the new callbacks carry a number which answers to an
  // earlier link cannot match.
  ++link_;
  failedSignIns_ = 0;
  getAuthTokenKey(link_);
}

void QVPusherManger::getAuthTokenKey(unsigned long long link) {
  // Needs the object to be owned by a shared_ptr, which the private constructor and the two
  // factories ensure. The callbacks hold it weakly, so a pending request does not keep a feed
  // alive.
  std::weak_ptr<QVPusherManger> weak = weak_from_this();
  try {
    QVPusherTool::getUserAccountInforWithSuccess(
        [weak, link](int, const net::HeaderFields&, std::shared_ptr<QVPositions> result) {
          auto self = weak.lock();
          if (!self || !self->isCurrent(link)) return;
          const std::optional<QString> token = result ? result->wilddog_token : std::nullopt;
          // A missing token is passed on as an empty string, which leaves it to the sign-in result
          // whether a retry follows.
          self->auth(token.value_or(QString()), link);
          if (!rt::Keychain::shared().setPassword(QVLoginKeys::kRealtimeToken, token)) {
            // Nothing reads the stored token back, so the link goes on; the failure is not
            // hidden.
            svc::CrashReports::shared().reportError(
                kFeedErrorDomain, kKeychainWriteFailed,
                QStringLiteral("could not store the realtime token in the keychain"));
          }
        },
        [weak, link](int status, const net::HeaderFields*, std::shared_ptr<QVError>,
                     const net::Error& transportError) {
          auto self = weak.lock();
          if (!self || !self->isCurrent(link)) return;
          // A 401 is a sign-in that ended elsewhere, which the request road ends here too; only
          // what went wrong otherwise is reported.
          if (status != 401)
            svc::CrashReports::shared().reportError(transportError.domain, transportError.code,
                                                    transportError.message);
          // The next link starts over.
          self->dropLink();
        },
        nullptr);
  } catch (const std::exception& exception) {
    svc::CrashReports::shared().reportException(QStringLiteral("std::exception"),
                                                QString::fromUtf8(exception.what()));
  }
}

void QVPusherManger::auth(const QString& token, unsigned long long link) {
  std::weak_ptr<QVPusherManger> weak = weak_from_this();
  // The client is not checked here: the caller has just passed isCurrent, which requires it to be
  // set.
  wilddogClient_->authWithCustomToken(
      token, [weak, link](const std::optional<svc::RealtimeError>& error,
                          std::shared_ptr<const svc::RealtimeAuthData> authData) {
        auto self = weak.lock();
        if (!self || !self->isCurrent(link)) return;
        if (error) {
          svc::CrashReports::shared().reportError(QLatin1String(svc::kRealtimeErrorDomain),
                                                  error->code, error->message);
        }
        // The uid decides, not the error: an error is reported above, but only an answer without a
        // usable uid counts as a failed sign-in. The uid is also needed to form both node paths.
        if (authData && !authData->uid.isEmpty()) {
          self->failedSignIns_ = 0;
          self->child(authData->uid, link);
          self->orderChild(authData->uid, link);
        } else {
          self->signInFailed(link);
        }
      });
}

void QVPusherManger::signInFailed(unsigned long long link) {
  ++failedSignIns_;
  // With a limit of 5, the first four failures each schedule a retry and the fifth gives up.
  if (failedSignIns_ >= kMaxSignInAttempts) {
    svc::CrashReports::shared().reportError(
        kFeedErrorDomain, failedSignIns_,
        QStringLiteral("gave up signing in to the realtime database after %1 attempts")
            .arg(failedSignIns_));
    dropLink();
    return;
  }
  // The delay doubles for each failure after the first: failures 1, 2, 3 and 4 wait 1, 2, 4 and 8
  // seconds.
  double delay = kFirstSignInRetryDelay;
  for (int i = 1; i < failedSignIns_; ++i)
    delay *= 2;
  std::weak_ptr<QVPusherManger> weak = weak_from_this();
  signInRetry_ = rt::Timer::scheduled(delay, false, [weak, link](rt::Timer&) {
    auto self = weak.lock();
    if (!self || !self->isCurrent(link)) return;
    self->signInRetry_.reset();
    // The retry starts from the account request and not from auth, so each attempt uses a freshly
    // fetched token. The link number stays the same, as it is still the same link.
    self->getAuthTokenKey(link);
  });
}

void QVPusherManger::cancelSignInRetry() {
  if (signInRetry_) {
    signInRetry_->invalidate();
    signInRetry_.reset();
  }
}

void QVPusherManger::dropLink() {
  cancelSignInRetry();
  // Clearing the client is enough to make isCurrent false for callbacks in flight, so link_ need
  // not change. The last position_ and the remembered order states stay, unlike after
  // removeWilddog.
  wilddogClient_.reset();
}

std::shared_ptr<svc::RealtimeReference> QVPusherManger::observe(
    const QString& path, unsigned long long link,
    void (QVPusherManger::*changed)(const svc::RealtimeSnapshot&)) {
  auto reference = wilddogClient_->child(path);
  std::weak_ptr<QVPusherManger> weak = weak_from_this();
  reference->observeValue([weak, link, changed](const svc::RealtimeSnapshot& snapshot) {
    auto self = weak.lock();
    // Without this check a late event of an ended link could put the former account's data back
    // after sign-out.
    if (self && self->isCurrent(link)) ((*self).*changed)(snapshot);
  });
  // The caller must keep the reference, since removeWilddog removes the observer through it.
  return reference;
}

void QVPusherManger::child(const QString& uid, unsigned long long link) {
  childWilddog_ =
      observe(QStringLiteral("accounts/%1").arg(uid), link, &QVPusherManger::accountChanged);
}

void QVPusherManger::orderChild(const QString& uid, unsigned long long link) {
  orderWilddog_ =
      observe(QStringLiteral("orders/%1").arg(uid), link, &QVPusherManger::orderChanged);
}

void QVPusherManger::accountChanged(const svc::RealtimeSnapshot& snapshot) {
  // The same snapshot is read twice: the node itself gives the account's fields, and its children
  // give the holdings. Those with a whole quantity of 0 are left out before the list replaces the
  // one in position.
  auto position = svc::mapSnapshot<QVPositions>(snapshot);
  std::vector<std::shared_ptr<QVHolds>> holds;
  for (auto& hold : svc::mapChildren<QVHolds>(snapshot)) {
    if (hold && isHolding(*hold)) holds.push_back(std::move(hold));
  }
  if (position) position->holds = std::move(holds);
  // Stored before the post, so that a listener reading position() finds the new snapshot. A node
  // that maps to no account stores null and is posted as well.
  setPosition(std::move(position));
  QVNotify::post(QVNotes::ReloadView);
}

bool QVPusherManger::rememberOrderState(const QVOrder& order) {
  const OrderState state{order.status, order.status_name};
  // try_emplace leaves a known entry untouched, so the old state can still be compared. An order
  // first seen with status 1 gives true, the same state again gives false, and status 2 gives true
  // and is stored.
  const auto [known, inserted] = orderStates_.try_emplace(order.id, state);
  if (inserted) return true;
  if (known->second == state) return false;
  known->second = state;
  return true;
}

void QVPusherManger::orderChanged(const svc::RealtimeSnapshot& snapshot) {
  auto order = svc::mapSnapshot<QVOrder>(snapshot);
  // The first event after the feed starts or goes offline is the order as it stands, not a
  // change. A node without an order (deleted, or not an object) announces nothing, and neither
  // does an order in the state it was last seen in (the database delivers the node anew after
  // every reconnection).
  const bool changed = order && rememberOrderState(*order);
  if (isFrist_ && changed) {
    // Set before the post, because the notification's object is a plain pointer to this order, and
    // pushedOrder_ keeps it alive for listeners that come back to it.
    pushedOrder_ = order;
    QVNotify::post(QVNotes::OrderReload, order.get(), order);
    const QString text = positionChangeText(*order);
    if (showPositionChange_) {
      showPositionChange_(text);
    } else {
      rt::logInfo(QStringLiteral("position change: %1").arg(text));
    }
  }
  isFrist_ = true;
}

void QVPusherManger::connect() {
  if (wilddogClient_) svc::RealtimeReference::goOnline();
}

void QVPusherManger::disConnect() {
  if (!wilddogClient_) return;
  // Reset before going offline, so that the first delivery after the return counts as the order as
  // it stands.
  isFrist_ = false;
  svc::RealtimeReference::goOffline();
}

void QVPusherManger::removeWilddog() {
  rt::Keychain::shared().remove(QVLoginKeys::kRealtimeToken);
  // The local data is cleared before the check for a client, so a sign-out also wipes what a
  // dropped link left. The post follows the clearing, so listeners find no position.
  setPosition(nullptr);
  pushedOrder_.reset();
  orderStates_.clear();
  QVNotify::post(QVNotes::ReloadView);
  // Whatever the ended link still has in flight is dropped from here on.
  ++link_;
  cancelSignInRetry();
  if (!wilddogClient_) return;
  wilddogClient_->unauth();
  wilddogClient_->removeAllObservers();
  if (childWilddog_) childWilddog_->removeAllObservers();
  if (orderWilddog_) orderWilddog_->removeAllObservers();
  wilddogClient_.reset();
  childWilddog_.reset();
  orderWilddog_.reset();
}
