#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "app/core/QVRequestTicket.h"

// What a screen names the kinds of its requests by: an enum of its own, or an integer.
template <class T>
concept QVRequestKind = std::is_enum_v<T> || std::is_integral_v<T>;

// The money, order and account actions a screen must not send twice: each has one latch per
// screen.
enum class QVAction { Order, Close, Cancel, StopOrder, Deposit, Withdrawal, Bind, Submit, SignOut };

// How a screen calls the request tools. A screen holds one kit, made with the screen itself,
// and sends every request through it:
//
//   QVScreenKit kit_{this};
//   kit_.request(Load::Hot).send(QVProductTool::productsHotWithLimit, 6, onHot, nullptr, nullptr);
//   kit_.request().progress(QStringLiteral("正在登录...")).send(
//       QVUserTool::userLoginWithLogin, name, password, onLogin, onLoginFailed, nullptr);
//
// What the kit guarantees, for every request sent through it:
// - The request belongs to the screen: once the screen is released, its answer runs none of
//   the blocks (success, failure, completion, finally). While a block runs, the screen is kept
//   alive, so blocks may capture the screen's `this`.
// - A request of a kind (any enum or integer the screen chooses) is superseded by the next
//   request of the same kind from the same screen: the older answer runs no block, whenever it
//   arrives.
// - progress(text) shows the HUD's progress with `text` as the request goes out and takes it
//   down once the request is over, on every outcome (a 401 to PUT or PATCH included, where the
//   caller's blocks never run), unless something else was shown or dismissed on the HUD
//   meanwhile (an error text of the failure block stays).
// - finally(block) runs once the request is over, on every outcome, the 401 rule's included.
// - A request under an action's latch (latch(), or any request sent inside act()) keeps the
//   latch until it is over; while the latch is out, requests under it are not sent.
//
// The screen must be held by a std::shared_ptr before its first request (ViewController::create
// does that); the kit finds it through the screen's weak_from_this(). Main thread only.
class QVScreenKit {
 public:
  class Request;

  template <class Screen>
  explicit QVScreenKit(const Screen* screen)
      : QVScreenKit(screen, [](const void* s) -> std::weak_ptr<const void> {
          return static_cast<const Screen*>(s)->weak_from_this();
        }) {}
  ~QVScreenKit();
  QVScreenKit(const QVScreenKit&) = delete;
  QVScreenKit& operator=(const QVScreenKit&) = delete;

  // A request owned by the screen.
  Request request();
  // A request owned by the screen that supersedes the earlier ones of `kind`.
  template <QVRequestKind Kind>
  Request request(Kind kind);

  // Runs `body` unless `action` is out; every request the body sends through this kit holds the
  // action's latch until it is over (the latch is free again at once when it sends none).
  // Answers whether the body ran.
  bool act(QVAction action, const std::function<void()>& body);
  // Whether a request under `action` is still out.
  bool isActing(QVAction action) const;
  // Takes `action`'s latch for as long as the returned token lives, so that a chain of requests
  // and what follows them (a payment plug-in on screen) counts as one action: the requests of
  // the chain are sent without latch() while the token is held. Null, taking nothing, while
  // the action is out.
  std::shared_ptr<const void> hold(QVAction action);

 private:
  struct State;
  struct Options;
  class Ticket;

  QVScreenKit(const void* screen, std::weak_ptr<const void> (*weakScreen)(const void*));
  Request supersedingRequest(long long kind);
  // Sends through `call` under a ticket made from `options`; false when refused.
  bool send(std::unique_ptr<Options>&& options, const std::function<void()>& call);
  std::weak_ptr<const void> screen() const;

  const void* screen_;
  std::weak_ptr<const void> (*weakScreen_)(const void*);
  std::shared_ptr<State> state_;
};

// One request being set up; send() sends it. Use it in the expression that made it.
class QVScreenKit::Request {
 public:
  Request(const Request&) = delete;
  Request& operator=(const Request&) = delete;
  Request(Request&&) noexcept;
  ~Request();

  // The HUD's progress with `text` (no text: the spinner alone) while the request is out.
  Request&& progress(const QString& text = {}) &&;
  // Sends the request only when `action` is not out, and holds its latch until it is over.
  Request&& latch(QVAction action) &&;
  // Runs once the request is over, whatever the outcome, while its answer is wanted.
  Request&& finally(std::function<void()> block) &&;

  // Calls `tool` with `args` (the tool method and its arguments, the three blocks included).
  // Answers false, sending nothing, while the latch is out.
  template <class Tool, class... Args>
  bool send(Tool&& tool, Args&&... args) &&;

 private:
  friend class QVScreenKit;
  Request(QVScreenKit& kit, std::unique_ptr<Options> options);

  QVScreenKit& kit_;
  std::unique_ptr<Options> options_;
};

template <QVRequestKind Kind>
QVScreenKit::Request QVScreenKit::request(Kind kind) {
  return supersedingRequest(static_cast<long long>(kind));
}

template <class Tool, class... Args>
bool QVScreenKit::Request::send(Tool&& tool, Args&&... args) && {
  return kit_.send(std::move(options_),
                   [&] { std::invoke(std::forward<Tool>(tool), std::forward<Args>(args)...); });
}
