/*
 * Points out the market tab's category bar, then opens the list's first row for a real tap.
 * showView() builds the first picture and pop-up, gotoNext1() slides them out, and openRow() runs
 * from that animation's completion. phase_ moves forward through the three states and makes
 * repeated taps or completions harmless. In the last state the overlay stops taking touches, and
 * two window masks limit them to a band around the row.
 */
#include "app/guide/MarketGuideView.h"

#include "app/core/widgets/UIViewExtension.h"
#include "app/guide/QVRightSelectView.h"
#include "app/guide/QVStepView.h"
#include "platform/graphics/image.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/layers/basic_animation.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/layers/view_animation.h"

namespace {

constexpr double kCategoryBarTop = 64;
constexpr double kCategoryBarBottom = 112;
constexpr double kRowTop = 154;
constexpr double kRowHeight = 52;
// The band left touchable in phase 2.
constexpr double kBandTop = 100;
// The band is 106 high: the row itself (154 to 206) and 54 points above it, including the lowest
// 12 of the category bar.
constexpr double kBandBottom = 206;

}  // namespace

MarketGuideView::MarketGuideView(const QRectF& frame) : GuideView(frame) {}

MarketGuideView::~MarketGuideView() = default;

void MarketGuideView::initialize() {
  GuideView::initialize();
  showView();
}

void MarketGuideView::showView() {
  const double w = screenSize().width();
  const double s = scale();
  backgroundImageView()->setAlpha(0);

  const QRectF bar(0, kCategoryBarTop, w, kCategoryBarBottom - kCategoryBarTop);
  appendHole(bar, 0);
  applyMask();
  blinkBackgroundView_ = addBlink(bar);

  roundImageView_ =
      ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("guide_ico_round")));
  roundImageView_->setAlpha(0);
  roundImageView_->setBackgroundColor(Qt::transparent);
  roundImageView_->setFrame(
      QRectF((w - 235 * s) / 2, kCategoryBarBottom + 15 * s, 235 * s, 176 * s));
  addSubview(roundImageView_);

  // The picture ends at 112 + 15s + 176s, so the pop-up starts 10s below it.
  const double popupY = kCategoryBarBottom + 201 * s;
  nextStepView_ =
      ui::View::create<QVStepView>(QStringLiteral("这里可以交易全球最热门的金融商品!"), false);
  nextStepView_->setBackgroundColor(Qt::transparent);
  nextStepView_->setFrame(QRectF(-1000, popupY, w - 40 * s, 79 * s));
  addSubview(nextStepView_);
  // Held weakly because the view owns the pop-up. The call is direct, without a trip through the
  // main loop: gotoNext1() leaves the pop-up in place and openRow() removes it later.
  nextStepView_->setNextBlock([weak = weak_from_this()] {
    if (const auto self = std::static_pointer_cast<MarketGuideView>(weak.lock())) self->gotoNext1();
  });

  ui::animate(1, [this] {
    roundImageView_->setAlpha(1);
    backgroundImageView()->setAlpha(static_cast<double>(0.66f));
  });
  ui::animate(1, [this, popupY, w, s] {
    nextStepView_->setFrame(QRectF(20 * s, popupY, w - 40 * s, 79 * s));
  });

  // This step has a single pop-up, so the block can hold it directly; the weak pointer lets it do
  // nothing once the pop-up is gone.
  rightView()->setShowBlock([weak = std::weak_ptr<ui::View>(nextStepView_)](bool open) {
    if (const auto popup = weak.lock()) popup->setUserInteractionEnabled(!open);
  });
}

void MarketGuideView::gotoNext1() {
  if (phase_ != Phase::Pointing) return;
  phase_ = Phase::Leaving;
  rightView()->setHidden(true);
  nextStepView_->setUserInteractionEnabled(false);
  // Read beforehand so that the slide changes x alone.
  const double centerY = UIViewExtension::centerY(*nextStepView_);
  ui::animate(
      1,
      [this, centerY] {
        nextStepView_->setCenter(QPointF(1000, centerY));
        roundImageView_->setAlpha(0);
        backgroundImageView()->setAlpha(0);
      },
      // Finished or cut short, the row opens: an overlay left here would take every touch with
      // nothing to tap.
      [weak = weak_from_this()](bool) {
        if (const auto self = std::static_pointer_cast<MarketGuideView>(weak.lock()))
          self->openRow();
      });
}

void MarketGuideView::openRow() {
  // A completion may arrive after teardown; window masks added then would go up after the
  // overlay's own clean-up.
  if (phase_ != Phase::Leaving || isTornDown()) return;
  phase_ = Phase::RowOpen;
  const QSizeF screen = screenSize();
  const double w = screen.width();
  const double h = screen.height();
  const double s = scale();

  roundImageView_->removeFromSuperview();
  nextStepView_->removeFromSuperview();

  const QRectF row(0, kRowTop, w, kRowHeight);
  // Closes the category bar's hole; otherwise both would show.
  resetPath();
  appendHole(row, 0);
  // The highlight is moved rather than made anew, so there is still one to manage.
  blinkBackgroundView_->setFrame(row);
  applyMask();

  runHandleBlock();

  // The overlay, its dim layer and the tour controller all lie over the row, so each has to let
  // touches through.
  setUserInteractionEnabled(false);
  backgroundImageView()->setUserInteractionEnabled(false);
  if (ui::View* tour = superview()) tour->setUserInteractionEnabled(false);

  maskView1_ = addWindowMask(QRectF(0, 0, w, kBandTop));
  maskView2_ = addWindowMask(QRectF(0, kBandBottom, w, h - kBandBottom));

  arrowView_ =
      ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("guide_ico_click")));
  arrowView_->setBackgroundColor(Qt::transparent);
  // Coordinates are those of the lower mask, so on screen the arrow's top is at 206 + 20s.
  arrowView_->setFrame(QRectF((w - 19 * s) / 2, 20 * s, 19 * s, 20 * s));
  maskView2_->addSubview(arrowView_);
  arrowView_->layer().addAnimation(QString(), moveY(0.95f, -12));

  promptView_ =
      ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("guide_text_prompt")));
  promptView_->setAlpha(0);
  // The arrow spans 20s to 40s in the mask, which leaves a gap of 20s above the prompt.
  promptView_->setFrame(QRectF((w - 93 * s) / 2, 20 * s + 40 * s, 93 * s, 20 * s));
  maskView2_->addSubview(promptView_);

  ui::animate(0.8, [this] {
    promptView_->setAlpha(1);
    backgroundImageView()->setAlpha(static_cast<double>(0.66f));
  });
}
