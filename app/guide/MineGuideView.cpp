/*
 * Shows the closing step in one go: two holes with highlights, a pop-up between them and a pointer
 * to each. The static functions derive the layout from the screen size, each building on the one
 * before, and showView() turns it into views and animates them in. The pop-up's button ends in the
 * hand-over block.
 */
#include "app/guide/MineGuideView.h"

#include "app/base/QVSizeScale.h"
#include "app/guide/QVStepView.h"
#include "platform/graphics/image.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/layers/view_animation.h"

namespace {

const QString kFinishText =
    QStringLiteral("完成更多赠金任务会有更多奖励;新注册用户当天充值,最高可获得100%赠金!");
// The pointers' pictures are 37 wide for 119 high.
constexpr double kPointerRatio = 37.0 / 119.0;

}  // namespace

MineGuideView::MineGuideView(const QRectF& frame) : GuideView(frame) {}

MineGuideView::~MineGuideView() = default;

QRectF MineGuideView::holeA() {
  return QRectF(0, 236, 141, 49);
}

QRectF MineGuideView::holeB(QSizeF screen) {
  return QRectF(0, screen.height() - 52, 115, 49);
}

// Takes the middle between the two hole tops, moves up half the pop-up's height and down 24. With
// height 667 and s = 1: (236 + 615) ÷ 2 − 50 + 24 = 399.5.
double MineGuideView::popupY(QSizeF screen) {
  const double s = QVSizeScaleForWidth(screen.width());
  return (holeA().top() + holeB(screen).top()) / 2 - 50 * s + 24;
}

// Distance from the pop-up's bottom to hole B's top, plus 12. In the same example: 615 − 499.5 +
// 12 = 127.5.
double MineGuideView::pointerHeight(QSizeF screen) {
  const double s = QVSizeScaleForWidth(screen.width());
  return holeB(screen).top() - (popupY(screen) + 100 * s) + 12;
}

void MineGuideView::initialize() {
  GuideView::initialize();
  showView();
}

void MineGuideView::showView() {
  const QSizeF screen = screenSize();
  const double w = screen.width();
  const double s = scale();
  backgroundImageView()->setAlpha(0);

  appendHole(holeA(), 5);
  appendHole(holeB(screen), 5);
  applyMask();
  blink_ = addBlink(holeA(), 5);
  blink1_ = addBlink(holeB(screen), 5);

  const double y = popupY(screen);
  nextStepView_ = ui::View::create<QVStepView>(kFinishText, true);
  nextStepView_->setBackgroundColor(Qt::transparent);
  nextStepView_->setFrame(QRectF(-1000, y, w - 40 * s, 100 * s));
  addSubview(nextStepView_);
  nextStepView_->setNextBlock([weak = weak_from_this()] {
    if (const auto self = std::static_pointer_cast<MineGuideView>(weak.lock())) self->gotoNext1();
  });

  const double g = pointerHeight(screen);
  const auto pointer = [this, g](const QString& image, QPointF origin) {
    auto view = ui::View::create<ui::ImageView>(gfx::Image::named(image));
    view->setAlpha(0);
    view->setBackgroundColor(Qt::transparent);
    view->setFrame(QRectF(origin, QSizeF(g * kPointerRatio, g)));
    addSubview(view);
    return view;
  };
  roundImageView_ = pointer(QStringLiteral("guide_ico_point8"), QPointF(161, 260));
  // Starts 12 below the pop-up and so ends 24 below hole B's top: 511.5 + 127.5 = 639 against 615.
  roundImageView1_ = pointer(QStringLiteral("guide_ico_point7"), QPointF(135, y + 100 * s + 12));

  ui::animate(0.5, [this, y, w, s] {
    backgroundImageView()->setAlpha(static_cast<double>(0.66f));
    roundImageView_->setAlpha(1);
    roundImageView1_->setAlpha(1);
    // Nested in the 0.5 s fade, the slide would take over that duration without the override
    // option.
    ui::animate(0.8, 0, ui::AnimationOptions::OverrideInheritedDuration,
                [this, y, w, s] { nextStepView_->setFrame(QRectF(0, y, w - 40 * s, 100 * s)); });
  });
}

void MineGuideView::gotoNext1() {
  runHandleBlock();
}
