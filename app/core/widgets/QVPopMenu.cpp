/*
 * Slides a panel up from the bottom edge over a dimming button that fills the screen, and slides
 * it down again on dismissal. Creation builds the subviews without frames; each showing lays them
 * out for the current screen and then moves the panel by a transform alone. The phase keeps a
 * second showing or dismissal from starting while one is in force. Both completion blocks run
 * after their animation.
 */
#include "app/core/widgets/QVPopMenu.h"

#include "app/core/QVBind.h"
#include "platform/graphics/image.h"
#include "platform/runtime/device.h"
#include "platform/runtime/log.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/layers/view_animation.h"
#include "platform/ui/views/application.h"
#include "platform/ui/views/window.h"

QVPopMenu::QVPopMenu(const QRectF& frame) : View(frame) {}

QVPopMenu::~QVPopMenu() = default;

void QVPopMenu::initialize() {
  auto hud = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  hud->setBackgroundColor(Qt::black);
  hud->setAlpha(hudAlpha_);
  hud->setUserInteractionEnabled(hudTakesTouches_);
  QVBind::control(*hud, ui::ControlEvent::TouchUpInside, this, &QVPopMenu::dismiss);
  addSubview(hud);

  auto panel = ui::View::create<ui::View>();
  panel->setBackgroundColor(Qt::white);
  addSubview(panel);

  auto bar = ui::View::create<ui::View>();
  bar->setBackgroundColor(Qt::white);
  panel->addSubview(bar);

  auto close = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  close->setImage(gfx::Image::named(QStringLiteral("deposit_dismiss")), ui::ControlState::Normal);
  QVBind::control(*close, ui::ControlEvent::TouchUpInside, this, &QVPopMenu::dismiss);
  bar->addSubview(close);

  auto divider = ui::View::create<ui::View>();
  divider->setBackgroundColor(QColor::fromRgbF(0, 0, 0, 0.3));
  bar->addSubview(divider);

  auto content = ui::View::create<ui::View>();
  content->setBackgroundColor(Qt::white);
  panel->addSubview(content);

  hud_ = hud;
  container_ = panel;
  top_ = bar;
  closeButton_ = close;
  divider_ = divider;
  contentView_ = content;
}

void QVPopMenu::setTitleView(std::shared_ptr<ui::View> view) {
  // The old title view is taken out only if it still sits in this menu's bar, as it may have been
  // moved elsewhere. The new one enters the bar at the next layoutForScreen.
  if (titleView_ && titleView_ != view && titleView_->superview() == top().get())
    titleView_->removeFromSuperview();
  titleView_ = std::move(view);
}

void QVPopMenu::setHUD_UserInteractionEnabled(bool enabled) {
  // The value is kept as well as applied, so one set before the button exists is picked up by
  // initialize.
  hudTakesTouches_ = enabled;
  if (const auto hud = HUD()) hud->setUserInteractionEnabled(enabled);
}

void QVPopMenu::setHUD_Alpha(double alpha) {
  hudAlpha_ = alpha;
  if (const auto hud = HUD()) hud->setAlpha(alpha);
}

void QVPopMenu::layoutForScreen() {
  const QSizeF screen = rt::Device::current().screenSize();
  const double width = screen.width();
  const double height = screen.height();
  setFrame(QRectF(0, 0, width, height));
  HUD()->setFrame(QRectF(0, 0, width, height));
  const auto panel = container();
  // The transform must be identity before the frame is set, or the rise of an earlier showing
  // would distort it.
  panel->setTransform(ui::AffineTransform::identity());
  // Parks the panel just below the screen: on a screen 800 high, a container height of 300 puts
  // its top at 800, and the rise in show() brings it to 500.
  panel->setFrame(QRectF(0, height, width, containerHeight_));
  const auto bar = top();
  bar->setFrame(QRectF(0, 0, width, topViewHeight_));
  xButton()->setFrame(QRectF(0, 0, topViewHeight_, topViewHeight_));
  divider()->setFrame(QRectF(0, topViewHeight_ - 0.3, width, 0.3));
  // The content takes what the bar leaves: 300 high with a bar of 44 gives it 256.
  contentView()->setFrame(QRectF(0, topViewHeight_, width, containerHeight_ - topViewHeight_));
  if (titleView_) {
    if (titleView_->superview() != bar.get()) bar->addSubview(titleView_);
    titleView_->setCenter(QPointF(width / 2, topViewHeight_ / 2));
  }
}

void QVPopMenu::show() {
  if (phase_ == Phase::Shown && !superview()) phase_ = Phase::Hidden;  // taken away by others
  if (phase_ != Phase::Hidden) return;
  const auto window = ui::Application::shared().keyWindow();
  if (!window) {
    rt::logWarning(QStringLiteral("QVPopMenu: there is no key window to show the menu in"));
    return;
  }
  phase_ = Phase::Shown;
  layoutForScreen();
  window->addSubview(shared_from_this());
  // Finishes pending layout now, so that the animation moves only the panel.
  layoutIfNeeded();

  const auto self = std::static_pointer_cast<QVPopMenu>(shared_from_this());
  const auto panel = container();
  const double rise = containerHeight_;
  ui::animate(
      animationDuration_,
      [panel, rise] { panel->setTransform(panel->transform().translated(0, -rise)); },
      [self](bool) {
        // The copy lets the block replace popCompletion_ while it runs.
        if (const Completion block = self->popCompletion_) block();
      });
}

void QVPopMenu::dismiss() {
  if (phase_ == Phase::Dismissing) return;
  phase_ = Phase::Dismissing;
  const auto self = std::static_pointer_cast<QVPopMenu>(shared_from_this());
  const auto panel = container();
  // Starting from the current state lets a dismissal during the rise turn the panel back from
  // where it is. Identity is the parked position below the screen.
  ui::animate(
      animationDuration_, 0, ui::AnimationOptions::BeginFromCurrentState,
      [panel] { panel->setTransform(ui::AffineTransform::identity()); },
      [self](bool) {
        self->removeFromSuperview();
        // Set before the block runs, so the block can call show() again; until then show() does
        // nothing.
        self->phase_ = Phase::Hidden;
        if (const Completion block = self->dismissCompletion_) block();
      });
}
