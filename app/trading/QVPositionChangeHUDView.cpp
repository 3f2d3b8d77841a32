/*
 * Shows a short status message in a bar over the main window and takes it down after kShowSeconds.
 * One shared view serves every message: install() registers it with the pusher manager, and show()
 * detaches it, fits it to the window, fills it and starts the timer. Everything here touches
 * views, so it belongs on the UI thread.
 */
#include "app/trading/QVPositionChangeHUDView.h"

#include "app/base/AppDelegate.h"
#include "app/trading/QVPusherManger.h"
#include "platform/graphics/font.h"
#include "platform/runtime/device.h"
#include "platform/runtime/dispatch.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/window.h"

namespace {

ui::Window* mainWindow() {
  const auto app = AppDelegate::getInstance();
  return app ? app->window().get() : nullptr;
}

}  // namespace

// Built on first use and kept until exit. Without a window at that moment the frame is empty,
// which does no harm because show() sets it again.
std::shared_ptr<QVPositionChangeHUDView> QVPositionChangeHUDView::sharedView() {
  static const std::shared_ptr<QVPositionChangeHUDView> shared = [] {
    ui::Window* window = mainWindow();
    return ui::View::create<QVPositionChangeHUDView>(window ? window->bounds() : QRectF());
  }();
  return shared;
}

void QVPositionChangeHUDView::showWithStatus(const QString& status) {
  sharedView()->show(status);
}

void QVPositionChangeHUDView::install() {
  QVPusherManger::sharedManager()->setPositionChangeHUD(
      [](const QString& status) { showWithStatus(status); });
}

QVPositionChangeHUDView::QVPositionChangeHUDView(const QRectF& frame) : ui::View(frame) {
  setBackgroundColor(Qt::transparent);
}

QVPositionChangeHUDView::~QVPositionChangeHUDView() = default;

// The bar and the label are siblings, so the bar's 0.7 alpha does not fade the text.
std::shared_ptr<ui::View> QVPositionChangeHUDView::hudView() {
  if (!hudView_) {
    hudView_ = ui::View::create<ui::View>();
    hudView_->setBackgroundColor(QColor::fromRgbF(0.5, 0.5, 0.5));
    hudView_->setAlpha(0.7);
  }
  if (!hudView_->superview()) addSubview(hudView_);
  return hudView_;
}

std::shared_ptr<ui::Label> QVPositionChangeHUDView::statusLabel() {
  if (!statusLabel_) {
    statusLabel_ = ui::View::create<ui::Label>();
    statusLabel_->setBackgroundColor(Qt::transparent);
    statusLabel_->setAdjustsFontSizeToFitWidth(true);
    statusLabel_->setTextAlignment(gfx::TextAlignment::Center);
    statusLabel_->setNumberOfLines(0);
  }
  if (!statusLabel_->superview()) addSubview(statusLabel_);
  statusLabel_->setTextColor(Qt::white);
  statusLabel_->setFont(gfx::Font::system(12));
  return statusLabel_;
}

// The old message goes first, so without a window nothing stays up. The bar spans y 40 to 84.
// hudView() must run before statusLabel() the first time, because the later subview is drawn on
// top.
void QVPositionChangeHUDView::show(const QString& status) {
  dismissView();
  ui::Window* window = mainWindow();
  if (!window) return;
  setFrame(window->bounds());
  window->addSubview(shared_from_this());
  const QRectF bar(0, 40, rt::Device::current().screenSize().width(), 44);
  hudView()->setFrame(bar);
  const auto label = statusLabel();
  label->setText(status);
  label->setFrame(bar);
  const std::weak_ptr<ui::View> weak = shared_from_this();
  rt::dispatch::after(kShowSeconds, [weak] {
    if (const auto view = std::static_pointer_cast<QVPositionChangeHUDView>(weak.lock()))
      view->dismissView();
  });
}

// The superview test lets this run when nothing is shown, as at the start of the first show().
void QVPositionChangeHUDView::dismissView() {
  if (superview()) removeFromSuperview();
}
