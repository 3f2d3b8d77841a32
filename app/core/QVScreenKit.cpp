/*
 * Sends a screen's requests so that their blocks run only while the answer is wanted, and releases
 * the HUD and latch when they are over. send() turns the collected Options into a Ticket and makes
 * it current while the tool is called, so the request can take it. The ticket then checks the
 * screen and the request's generation before each block. Generations and latches live in a State
 * that the kit owns and that tickets and latches reference weakly, so an outstanding request keeps
 * neither it nor the screen alive.
 */
#include "app/core/QVScreenKit.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>

#include "app/core/QVHUD.h"
#include "platform/runtime/log.h"

namespace {

// SignOut is the last action.
constexpr std::size_t kActionCount = static_cast<std::size_t>(QVAction::SignOut) + 1;

std::size_t indexOf(QVAction action) {
  return static_cast<std::size_t>(action);
}

}  // namespace

struct QVScreenKit::State {
  class Latch;

  // The newest request of each kind.
  std::map<long long, std::uint64_t> generations;
  // Written by Latch alone, in its constructor and destructor, and indexed by the QVAction value.
  std::array<bool, kActionCount> acting{};
  // The latch act() holds while its body runs.
  std::shared_ptr<Latch> openLatch;
};

// An action's latch, out for as long as anything holds it.
class QVScreenKit::State::Latch {
 public:
  Latch(const std::shared_ptr<State>& state, QVAction action) : state_(state), action_(action) {
    state->acting[indexOf(action)] = true;
  }
  // Runs when the last holder lets go, be it a ticket, a hold() token or openLatch. The kit may be
  // gone by then, hence the weak reference.
  ~Latch() {
    if (const auto state = state_.lock()) state->acting[indexOf(action_)] = false;
  }
  Latch(const Latch&) = delete;
  Latch& operator=(const Latch&) = delete;

 private:
  std::weak_ptr<State> state_;
  QVAction action_;
};

struct QVScreenKit::Options {
  std::optional<long long> kind;  // set: superseded by the next request of the kind
  std::optional<QString> progress;
  std::optional<QVAction> latch;
  std::function<void()> finally;
};

class QVScreenKit::Ticket : public QVRequestTicket {
 public:
  Ticket(std::weak_ptr<const void> screen, std::weak_ptr<State> state,
         std::optional<long long> kind, std::uint64_t generation,
         std::shared_ptr<State::Latch> latch, std::optional<std::uint64_t> hudDisplay,
         std::function<void()> finally)
      : screen_(std::move(screen)),
        state_(std::move(state)),
        kind_(kind),
        generation_(generation),
        latch_(std::move(latch)),
        hudDisplay_(hudDisplay),
        finally_(std::move(finally)) {}

  bool wanted() const override { return !screen_.expired() && isCurrent(); }

  // Both conditions are checked anew for each block, because an earlier block may have released
  // the screen or sent a newer request of the same kind.
  void deliver(const std::function<void()>& block) override {
    const auto screen = screen_.lock();  // alive until the block returns
    if (screen && isCurrent()) block();
  }

  void finished() override {
    // The request road and send() may both report the end, so a second call does nothing.
    if (done_) return;
    done_ = true;
    // The finally block goes through deliver() and can be dropped, while the HUD and latch below
    // are released regardless. It runs with the latch still out, so isActing() is still true
    // inside it.
    if (finally_) deliver(finally_);
    if (hudDisplay_ && QVHUD::currentDisplay() == *hudDisplay_) QVHUD::dismiss();
    latch_.reset();
  }

 private:
  bool isCurrent() const {
    if (!kind_) return true;
    const auto state = state_.lock();
    // Two requests of one kind get generations 1 and 2; when the first answers, the map holds 2,
    // so its blocks are dropped.
    return state && state->generations[*kind_] == generation_;
  }

  std::weak_ptr<const void> screen_;
  std::weak_ptr<State> state_;
  std::optional<long long> kind_;
  std::uint64_t generation_;
  std::shared_ptr<State::Latch> latch_;
  std::optional<std::uint64_t> hudDisplay_;
  std::function<void()> finally_;
  bool done_ = false;
};

QVScreenKit::QVScreenKit(const void* screen, std::weak_ptr<const void> (*weakScreen)(const void*))
    : screen_(screen), weakScreen_(weakScreen), state_(std::make_shared<State>()) {}

QVScreenKit::~QVScreenKit() = default;

std::weak_ptr<const void> QVScreenKit::screen() const {
  return weakScreen_(screen_);
}

QVScreenKit::Request QVScreenKit::request() {
  return Request(*this, std::make_unique<Options>());
}

QVScreenKit::Request QVScreenKit::supersedingRequest(long long kind) {
  auto options = std::make_unique<Options>();
  options->kind = kind;
  return Request(*this, std::move(options));
}

bool QVScreenKit::act(QVAction action, const std::function<void()>& body) {
  if (isActing(action)) return false;
  const auto state = state_;  // the body may release the screen, and this kit with it
  // Building the latch marks the action as out before the body runs. The outer latch is saved so
  // that an act() for another action can nest.
  const auto previous =
      std::exchange(state->openLatch, std::make_shared<State::Latch>(state, action));
  body();
  // Drops the kit's own hold: the action stays out only if a request sent by the body took the
  // latch.
  state->openLatch = previous;
  return true;
}

bool QVScreenKit::isActing(QVAction action) const {
  return state_->acting[indexOf(action)];
}

std::shared_ptr<const void> QVScreenKit::hold(QVAction action) {
  if (isActing(action)) return nullptr;
  return std::make_shared<State::Latch>(state_, action);
}

bool QVScreenKit::send(std::unique_ptr<Options>&& options, const std::function<void()>& call) {
  auto screen = this->screen();
  if (screen.expired()) {
    rt::logError(QStringLiteral("screen kit: a request from a screen no shared_ptr holds"));
    return false;
  }
  // Inside act() the request shares the open latch; a latch of its own, set below, replaces it.
  std::shared_ptr<State::Latch> latch = state_->openLatch;
  if (options->latch) {
    // Refusal comes before the generation and HUD steps, so a refused request supersedes nothing
    // and shows nothing.
    if (isActing(*options->latch)) return false;
    latch = std::make_shared<State::Latch>(state_, *options->latch);
  }
  std::uint64_t generation = 0;
  if (options->kind) generation = ++state_->generations[*options->kind];
  std::optional<std::uint64_t> hudDisplay;
  if (options->progress) {
    QVHUD::showWithStatus(*options->progress);
    hudDisplay = QVHUD::currentDisplay();
  }

  auto ticket = std::make_shared<Ticket>(std::move(screen), state_, options->kind, generation,
                                         std::move(latch), hudDisplay, std::move(options->finally));
  {
    QVRequestTicket::Scope scope(ticket);
    call();
  }
  // A call that sent nothing leaves the ticket to us alone: it is over already.
  if (ticket.use_count() == 1) ticket->finished();
  return true;
}

// --- Request.

QVScreenKit::Request::Request(QVScreenKit& kit, std::unique_ptr<Options> options)
    : kit_(kit), options_(std::move(options)) {}

QVScreenKit::Request::Request(Request&&) noexcept = default;

// Defined here because destroying the unique_ptr needs the complete Options type, which the header
// only declares.
QVScreenKit::Request::~Request() = default;

QVScreenKit::Request&& QVScreenKit::Request::progress(const QString& text) && {
  options_->progress = text;
  return std::move(*this);
}

QVScreenKit::Request&& QVScreenKit::Request::latch(QVAction action) && {
  options_->latch = action;
  return std::move(*this);
}

QVScreenKit::Request&& QVScreenKit::Request::finally(std::function<void()> block) && {
  options_->finally = std::move(block);
  return std::move(*this);
}
