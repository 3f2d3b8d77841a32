/*
 * Builds one tour overlay in a single pass from initialize(). Window masks cover the screen around
 * the middle third of the bottom strip, the arrow and prompt are stacked above it, and the hole
 * and its blink mark it. Sizes come from screenSize() and scale(), and the dim layer's fade starts
 * last, once everything else is in place.
 */
#include "app/guide/TradeDetailGuideView.h"

#include "platform/graphics/image.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/layers/basic_animation.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/layers/view_animation.h"

TradeDetailGuideView::TradeDetailGuideView(const QRectF& frame) : GuideView(frame) {}

TradeDetailGuideView::~TradeDetailGuideView() = default;

void TradeDetailGuideView::initialize() {
  GuideView::initialize();
  showView();
}

void TradeDetailGuideView::showView() {
  const QSizeF screen = screenSize();
  const double w = screen.width();
  const double h = screen.height();
  const double s = scale();
  const double strip = 54 * s;
  // Starts at zero so that the animation at the end of the method has something to fade in from.
  backgroundImageView()->setAlpha(0);

  maskView1_ = addWindowMask(QRectF(0, 0, w, h - strip));
  maskView2_ = addWindowMask(QRectF(0, h - strip, w / 3, strip));
  maskView3_ = addWindowMask(QRectF(2 * w / 3, h - strip, w / 3, strip));

  const double arrowBottom = h - 79 * s;
  arrowView_ =
      ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("guide_ico_down_click")));
  arrowView_->setBackgroundColor(Qt::transparent);
  // The prompt below is placed from arrowBottom too: with h = 667 and s = 1 the arrow spans y 568
  // to 588 and the prompt 503 to 548, 20 apart.
  arrowView_->setFrame(QRectF((w - 19 * s) / 2, arrowBottom - 20 * s, 19 * s, 20 * s));
  addSubview(arrowView_);
  arrowView_->layer().addAnimation(QString(), moveY(0.95f, 12));

  promptView_ =
      ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("guide_text_prompt4")));
  promptView_->setFrame(QRectF((w - 299 * s) / 2, arrowBottom - 40 * s - 45 * s, 299 * s, 45 * s));
  addSubview(promptView_);

  // Inset by 1 on the left only: for w = 375 it runs from x 126 to 250, while the masks leave 125
  // to 250 free.
  const QRectF hole(w / 3 + 1, h - strip, w / 3 - 1, strip);
  appendHole(hole, 0);
  applyMask();
  addBlink(hole);

  ui::animate(1, [this] { backgroundImageView()->setAlpha(static_cast<double>(0.66f)); });
}
