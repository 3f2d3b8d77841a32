/*
 * Slides one clipping panel between fixed frames to show or hide the tab and the two buttons below
 * it. The three buttons share one action, which either ends the tour or flips the open flag and
 * animates to match. The hint moves the same panel and backdrop without touching that flag, so its
 * delayed second half reads the flag to learn whether the user has taken over.
 */
#include "app/guide/QVRightSelectView.h"

#include "app/core/QVTool.h"
#include "app/guide/QVNewGuideView.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/runtime/dispatch.h"
#include "platform/runtime/user_defaults.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/layers/view_animation.h"

namespace {

const double kBackdropAlpha = 0.66;

}  // namespace

// The closed panel keeps its full width and starts at 72, so 100 − 72 = 28 points stay inside the
// control. The open height of 78 covers the buttons, which end at 38 + 36 = 74; the hint's 36
// stops above them.
const QRectF QVRightSelectView::kClosedPanel(72, 0, 100, 36);
const QRectF QVRightSelectView::kOpenPanel(0, 0, 100, 78);
const QRectF QVRightSelectView::kHintPanel(0, 0, 100, 36);

QVRightSelectView::QVRightSelectView(const QRectF& frame) : ui::View(frame) {}

QVRightSelectView::~QVRightSelectView() = default;

void QVRightSelectView::initialize() {
  ui::View::initialize();
  isShow_ = false;

  backgroundView_ = ui::View::create<ui::View>(bounds());
  backgroundView_->setBackgroundColor(Qt::transparent);
  addSubview(backgroundView_);

  changeView_ = ui::View::create<ui::View>(kClosedPanel);
  changeView_->setBackgroundColor(Qt::transparent);
  // The cancel and confirm buttons start at y = 38, below the closed panel's height of 36; without
  // clipping they would show while it is closed.
  changeView_->setClipsToBounds(true);
  addSubview(changeView_);

  selectBtn_ = makeButton(QRectF(0, 0, 100, 36), QStringLiteral("离开导航"));
  selectBtn_->setBackgroundColor(QVTool::redColor());
  selectBtn_->setImage(gfx::Image::named(QStringLiteral("chanel")), ui::ControlState::Normal);
  selectBtn_->setTitleColor(Qt::white, ui::ControlState::Normal);
  selectBtn_->setImageEdgeInsets(ui::EdgeInsets{0, -24, 0, 0});
  selectBtn_->setTitleEdgeInsets(ui::EdgeInsets{0, -8, 0, 0});

  cancelBtn_ = makeButton(QRectF(0, 38, 48, 36), QStringLiteral("取消"));
  sureBtn_ = makeButton(QRectF(51, 38, 48, 36), QStringLiteral("确定"));
  for (const auto& button : {cancelBtn_, sureBtn_}) {
    button->setBackgroundColor(Qt::white);
    button->layer().setCornerRadius(2.5);
    button->setTitleColor(Qt::black, ui::ControlState::Normal);
  }
}

std::shared_ptr<ui::Button> QVRightSelectView::makeButton(const QRectF& frame,
                                                          const QString& title) {
  auto button = ui::View::create<ui::Button>(ui::ButtonType::Custom, frame);
  button->setTitle(title, ui::ControlState::Normal);
  button->titleLabel()->setFont(gfx::Font::system(12.5));
  button->addTarget(
      weak_from_this(), ui::ControlEvent::TouchUpInside,
      [this](ui::Control& sender, const ui::Event*) { show(static_cast<ui::Button&>(sender)); });
  changeView_->addSubview(button);
  return button;
}

// --- Actions

void QVRightSelectView::show(ui::Button& sender) {
  // The sender is told apart by identity; the tab and cancel both fall through to the toggle.
  if (&sender == sureBtn_.get()) {
    // This can release the overlay that holds this control, so the lines after it use no member.
    QVNewGuideView::sharedInstance()->removeSelf();
    auto& defaults = rt::UserDefaults::standard();
    defaults.setBool(QVNewGuideView::kNewGuideState, false);
    defaults.synchronize();
    return;
  }
  toggle();
}

void QVRightSelectView::toggle() {
  // The flag flips before the animation starts, so a tap during the slide reverses it. The block
  // is told from here, not from the animation's completion.
  isShow_ = !isShow_;
  const bool open = isShow_;
  ui::animate(1, [this, open] {
    backgroundView_->setAlpha(open ? kBackdropAlpha : 0);
    changeView_->setFrame(open ? kOpenPanel : kClosedPanel);
  });
  if (const auto block = showBlock_) block(isShow_);
}

void QVRightSelectView::showView1() {
  setHidden(false);
  // The completion and the delayed call can come after the tour has ended, so they hold the
  // control weakly and check it before use.
  const std::weak_ptr<ui::View> weak = weak_from_this();
  ui::animate(
      1.5,
      [this] {
        backgroundView_->setBackgroundColor(Qt::white);
        backgroundView_->setAlpha(kBackdropAlpha);
        changeView_->setFrame(kHintPanel);
      },
      [weak](bool) {
        rt::dispatch::after(1, [weak] {
          const auto alive = std::static_pointer_cast<QVRightSelectView>(weak.lock());
          // Opened by the user meanwhile: the panel stays open, as the user and showBlock
          // were told.
          if (!alive || alive->isShow_) return;
          // A panel opened and closed again in the meantime also gets here; it already has these
          // values as its target, so it stays closed. The block holds the control strongly while
          // it changes it.
          ui::animate(1.5, [alive] {
            alive->backgroundView_->setAlpha(0);
            alive->changeView_->setFrame(kClosedPanel);
          });
        });
      });
}
