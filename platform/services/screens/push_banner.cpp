/*
 * Puts a notification's text across the top of the key window and removes it on a tap, on a
 * timeout or when another one arrives. install gives the shared Push a presenter that reports the
 * application state and forwards texts to PushBanner::show. A static weak pointer remembers the
 * latest banner. All three ways out go through hide, and only open runs the callback.
 */
#include "platform/services/screens/push_banner.h"

#include "platform/graphics/font.h"
#include "platform/runtime/log.h"
#include "platform/runtime/timer.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/views/application.h"
#include "platform/ui/views/window.h"

namespace svc {
namespace {

// Holds no ownership: once a banner has left the window and nobody else keeps it, current() gives
// null.
std::weak_ptr<PushBanner>& shown() {
  static std::weak_ptr<PushBanner> banner;
  return banner;
}

class BannerPresenter final : public PushPresenter {
 public:
  bool isAppActive() const override {
    return ui::Application::shared().applicationState() == ui::ApplicationState::Active;
  }
  void showBanner(const QString& text, std::function<void()> opened) override {
    PushBanner::show(text, std::move(opened));
  }
};

}  // namespace

void PushBanner::install() {
  Push::shared().setPresenter(std::make_shared<BannerPresenter>());
}

std::shared_ptr<PushBanner> PushBanner::show(const QString& text, std::function<void()> opened) {
  const auto window = ui::Application::shared().keyWindow();
  if (!window) {
    rt::logWarning(QStringLiteral("push: no window to show a notification in"));
    return nullptr;
  }
  // The older banner is hidden, not opened, so its callback never runs on replacement.
  if (const auto old = current()) old->hide();
  auto banner = ui::View::create<PushBanner>(text, std::move(opened));
  banner->setFrame(QRectF(0, 0, window->bounds().width(), kHeight));
  window->addSubview(banner);
  shown() = banner;
  // The banner owns its timer, so the timer's handler holds the banner weakly to avoid a cycle.
  banner->timer_ =
      rt::Timer::scheduled(kShownSeconds, false, [weak = std::weak_ptr(banner)](rt::Timer&) {
        if (const auto self = weak.lock()) self->hide();
      });
  return banner;
}

std::shared_ptr<PushBanner> PushBanner::current() {
  return shown().lock();
}

PushBanner::PushBanner(QString text, std::function<void()> opened)
    : text_(std::move(text)), opened_(std::move(opened)) {}

PushBanner::~PushBanner() {
  // Covers a banner destroyed without hide(), which cannot be called here because
  // shared_from_this() fails during destruction.
  if (timer_) timer_->invalidate();
}

void PushBanner::initialize() {
  setBackgroundColor(QColor(30, 30, 30, 245));
  label_ = ui::View::create<ui::Label>();
  label_->setText(text_);
  label_->setTextColor(Qt::white);
  label_->setFont(gfx::Font::system(14));
  label_->setNumberOfLines(2);
  addSubview(label_);
  auto tap = std::make_shared<ui::TapGestureRecognizer>();
  tap->addTarget(weak_from_this(), [this](ui::GestureRecognizer&) { open(); });
  addGestureRecognizer(tap);
}

// At kHeight 64 the label is 40 high, from 20 to 60.
void PushBanner::layoutSubviews() {
  // Below the status bar, inset from the sides.
  label_->setFrame(QRectF(15, 20, bounds().width() - 30, bounds().height() - 24));
}

void PushBanner::open() {
  // Taken out first, so a second open() runs nothing; called last from the local, so it does not
  // need the banner to exist any more.
  const auto opened = std::move(opened_);
  opened_ = nullptr;
  hide();
  if (opened) opened();
}

void PushBanner::hide() {
  if (timer_) {
    timer_->invalidate();
    timer_.reset();
  }
  // Leaving the superview may drop the last other owner; this reference keeps the banner alive
  // until the call returns.
  const auto keep = std::static_pointer_cast<PushBanner>(shared_from_this());
  removeFromSuperview();
}

}  // namespace svc
