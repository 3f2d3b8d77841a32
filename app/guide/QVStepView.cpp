/*
 * Builds the pop-up once from the finish flag, then fits the explanation to whatever height it is
 * given. The background, button area, icon and caption follow constraints; the text is placed by
 * hand in layoutSubviews(), because its font size depends on the card's height. The screen's width
 * sets both the scale and the width for measuring the text, so the pop-up's own width only moves
 * the text sideways.
 */
#include "app/guide/QVStepView.h"

#include "app/base/QVSizeScale.h"
#include "app/core/QVTool.h"
#include "platform/graphics/image.h"
#include "platform/runtime/device.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/views/constraint.h"

QVStepView::QVStepView(QString content, bool finish)
    : content_(std::move(content)), finish_(finish) {}

QVStepView::~QVStepView() = default;

void QVStepView::initialize() {
  ui::View::initialize();
  const double w = rt::Device::current().screenSize().width();
  scale_ = QVSizeScaleForWidth(w);
  const double s = scale_;

  auto background = ui::View::create<ui::ImageView>(gfx::Image::named(
      finish_ ? QStringLiteral("guide_pop_frame") : QStringLiteral("guide_btn_frame")));
  // The decorative views refuse touches, so a tap on the icon or caption, which lie over the
  // button area, reaches the image view with the recognizer.
  background->setUserInteractionEnabled(false);
  addSubview(background);
  background->makeConstraints([this](ui::ConstraintMaker& make) { make.edges().equalTo(*this); });

  clickImageView_ = ui::View::create<ui::ImageView>(gfx::Image::named(
      finish_ ? QStringLiteral("guide_btn_finish") : QStringLiteral("guide_btn_next")));
  clickImageView_->setUserInteractionEnabled(true);
  addSubview(clickImageView_);
  clickImageView_->makeConstraints([this, s](ui::ConstraintMaker& make) {
    make.right().equalTo(*this).offset(-0.5);
    make.top().equalTo(*this).offset(0.5);
    make.bottom().equalTo(*this).offset(0.5);
    // At a screen width of 414 the scale is 414 ÷ 375 = 1.104, which makes the area 70 × 1.104 − 1
    // = 76.28 points wide.
    make.width().equalTo(70 * s - 1);
  });
  auto tap = std::make_shared<ui::TapGestureRecognizer>();
  tap->addTarget(weak_from_this(), [this](ui::GestureRecognizer&) { gotoNext(); });
  clickImageView_->addGestureRecognizer(tap);

  auto icon = ui::View::create<ui::ImageView>(gfx::Image::named(
      finish_ ? QStringLiteral("guide_ico_finish") : QStringLiteral("guide_ico_next")));
  icon->setBackgroundColor(Qt::transparent);
  icon->setUserInteractionEnabled(false);
  addSubview(icon);
  const double iconTop = (finish_ ? 24 : 19) * s;
  const QSizeF iconSize = finish_ ? QSizeF(37 * s, 25 * s) : QSizeF(22 * s, 21 * s);
  icon->makeConstraints([this, iconTop, iconSize](ui::ConstraintMaker& make) {
    make.centerX().equalTo(*clickImageView_);
    make.top().equalTo(*this).offset(iconTop);
    make.size().equalTo(iconSize);
  });

  nextLabel_ = ui::View::create<ui::Label>();
  nextLabel_->setUserInteractionEnabled(false);
  nextLabel_->setBackgroundColor(Qt::transparent);
  nextLabel_->setTextColor(Qt::white);
  // Gives the label its text and font and returns the measured size, which the constraints below
  // then fix.
  const QSizeF captionSize = QVTool::formatFontSize(
      *nextLabel_, finish_ ? QStringLiteral("完成教程") : QStringLiteral("下一步"), 14 * s);
  addSubview(nextLabel_);
  const double captionTop = (finish_ ? 34 : 30) * s;
  nextLabel_->makeConstraints([&icon, captionTop, captionSize](ui::ConstraintMaker& make) {
    make.centerX().equalTo(*icon);
    // Measured from the icon's top edge, not its bottom: at scale 1 the caption starts 19 + 30 =
    // 49 points down in the next look and 24 + 34 = 58 in the finishing look.
    make.top().equalTo(*icon, ui::LayoutAttribute::Top).offset(captionTop);
    make.size().equalTo(captionSize);
  });

  contentLabel_ = ui::View::create<ui::Label>();
  contentLabel_->setTextColor(QVTool::colorWithHexString(QStringLiteral("#333333")));
  contentLabel_->setTextAlignment(gfx::TextAlignment::Left);
  contentLabel_->setUserInteractionEnabled(false);
  textSize_ = QVTool::formatFontSize(*contentLabel_, content_, kTextFont, textBox(), 0);
  addSubview(contentLabel_);
}

QSizeF QVStepView::textBox() {
  // A 375-point screen gives lines of up to 245 points. The height of 1000 is just room to measure
  // in; the fit to the card happens in layoutSubviews().
  return QSizeF(rt::Device::current().screenSize().width() - 130, 1000);
}

void QVStepView::layoutSubviews() {
  ui::View::layoutSubviews();
  const QSizeF size = bounds().size();
  // Without a height there is nothing to fit to, so the text waits for a real frame.
  if (size.height() <= 0) return;
  // Fitting measures the text repeatedly, so it runs only when the height changes; a new width
  // just centres the text again.
  if (size.height() != fittedHeight_) {
    // Narrow screens give the text more lines than the card is high: it gets smaller until it
    // fits, instead of running over the card's edges.
    fittedHeight_ = size.height();
    // Each fit starts again from the full size, so the text grows back when the card gets taller.
    double font = kTextFont;
    textSize_ = QVTool::formatFontSize(*contentLabel_, content_, font, textBox(), 0);
    // On a card 100 points high the text may measure up to 94: 94 + 2 = 96 = 100 − 4. The size
    // drops by half points from 18 and stops at 12 even if the text is still too high.
    while (textSize_.height() + 2 > size.height() - 4 && font > kSmallestTextFont) {
      font -= 0.5;
      textSize_ = QVTool::formatFontSize(*contentLabel_, content_, font, textBox(), 0);
    }
  }
  const QSizeF label(textSize_.width(), textSize_.height() + 2);
  contentLabel_->setFrame(QRectF(
      QPointF(size.width() / 2 - 35 - label.width() / 2, (size.height() - label.height()) / 2),
      label));
}

void QVStepView::gotoNext() {
  // Runs a copy, so the block may replace itself or release this pop-up, as moving to the next
  // step can do.
  if (const auto block = nextBlock_) block();
}
