/*
 * Builds the welcome card that offers to start or skip the tour: a picture on top, the greeting
 * below it and two buttons along the bottom, parted by hairlines. Sizes are worked out once from
 * the device's screen width and fixed by constraints to the card's edges. Both buttons share one
 * handler, which passes the tapped button's tag to the click block, so the owner tells them apart
 * by tag.
 */
#include "app/guide/QVGuideAlertView.h"

#include <algorithm>

#include "app/base/QVSizeScale.h"
#include "app/core/QVTool.h"
#include "app/guide/GuideView.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/runtime/device.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/views/constraint.h"

namespace {

const QString kWelcome = QStringLiteral("欢迎来到阔维实盘,10美元已到账.您可以开启导航快速上手!");

}  // namespace

QVGuideAlertView::QVGuideAlertView() = default;

QVGuideAlertView::~QVGuideAlertView() = default;

// Sets up here rather than in the constructor because makeButton() uses weak_from_this(), which is
// empty until a shared pointer owns the view.
void QVGuideAlertView::initialize() {
  ui::View::initialize();
  const double w = rt::Device::current().screenSize().width();
  // Stored before the buttons are made, since makeButton() sizes their font with it.
  scale_ = QVSizeScaleForWidth(w);
  const double s = scale_;
  // The children assume this width, but the card does not set its own size; its owner has to give
  // it a matching one.
  const double cardWidth = w - 40 * s;
  const double unit = w / 320;  // the card's heights follow the width
  // Taken from the screen's width, not the card's: about 130.5 on a 375-point screen.
  const double pictureHeight = w * 222 / 638;
  const double buttonHeight = unit * 53;

  // Makes the picture and the buttons follow the card's rounded corners.
  setClipsToBounds(true);
  layer().setCornerRadius(11.5 * s);

  picture_ = ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("guide_pop_pto")));
  picture_->setBackgroundColor(Qt::transparent);
  addSubview(picture_);
  picture_->makeConstraints([this, cardWidth, pictureHeight](ui::ConstraintMaker& make) {
    make.left().top().equalTo(*this);
    make.size().equalTo(QSizeF(cardWidth, pictureHeight));
  });

  welcome_ = ui::View::create<ui::Label>();
  welcome_->setBackgroundColor(Qt::transparent);
  welcome_->setTextAlignment(gfx::TextAlignment::Center);
  welcome_->setTextColor(QVTool::colorWithHexString(QStringLiteral("#333333")));
  // Measured against a width of w − 80s, with 1000 as a height limit high enough for wrapped
  // lines.
  const QSizeF text =
      QVTool::formatFontSize(*welcome_, kWelcome, 17 * s, QSizeF(w - 80 * s, 1000), 0);
  addSubview(welcome_);
  welcome_->makeConstraints([this, text, unit, pictureHeight](ui::ConstraintMaker& make) {
    make.centerX().equalTo(*this);
    make.top().equalTo(*this).offset(pictureHeight + unit * 10);
    // Two lines of the text need more than 48 points on a 320-point screen in our font.
    make.size().equalTo(QSizeF(text.width(), std::max(unit * 48, text.height())));
  });

  start_ = makeButton(QStringLiteral("开启导航"), QVTool::redColor(), kStartTag);
  skip_ = makeButton(QStringLiteral("略过导航"),
                     QVTool::colorWithHexString(QStringLiteral("#666666")), kSkipTag);
  // Half a point narrower than half the card, which leaves room for the upright line. With a card
  // of 335, the buttons are 167 wide: one from 0 to 167, the line to 167.5, the other from there
  // to 334.5.
  const QSizeF buttonSize(cardWidth / 2 - 0.5, buttonHeight);
  start_->makeConstraints([this, buttonSize](ui::ConstraintMaker& make) {
    make.left().bottom().equalTo(*this);
    make.size().equalTo(buttonSize);
  });
  skip_->makeConstraints([this, buttonSize, cardWidth](ui::ConstraintMaker& make) {
    make.left().equalTo(*this).offset(cardWidth / 2);
    make.bottom().equalTo(*this);
    make.size().equalTo(buttonSize);
  });

  auto across = ui::View::create<ui::Label>();
  across->setBackgroundColor(GuideView::kHighlightGray);
  addSubview(across);
  across->makeConstraints([this, cardWidth, buttonHeight](ui::ConstraintMaker& make) {
    make.left().equalTo(*this);
    // The line's lower edge rests on the buttons' upper edge.
    make.bottom().equalTo(*this).offset(-buttonHeight);
    make.size().equalTo(QSizeF(cardWidth, 0.5));
  });
  auto between = ui::View::create<ui::Label>();
  between->setBackgroundColor(GuideView::kHighlightGray);
  addSubview(between);
  between->makeConstraints([this, cardWidth, buttonHeight](ui::ConstraintMaker& make) {
    make.left().equalTo(*this).offset(cardWidth / 2 - 0.5);
    make.bottom().equalTo(*this);
    make.size().equalTo(QSizeF(0.5, buttonHeight));
  });
}

// Adds the button to the card before returning it, so the caller can tie constraints to the card
// straight away.
std::shared_ptr<ui::Button> QVGuideAlertView::makeButton(const QString& title, const QColor& color,
                                                         int tag) {
  auto button = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  button->setTag(tag);
  button->setTitle(title, ui::ControlState::Normal);
  button->setTitleColor(color, ui::ControlState::Normal);
  button->titleLabel()->setFont(gfx::Font::system(18.5 * scale_));
  // The target is weak because the card holds the button; a strong one would form a cycle.
  button->addTarget(weak_from_this(), ui::ControlEvent::TouchUpInside,
                    [this](ui::Control& sender, const ui::Event*) {
                      gotoGuide(static_cast<ui::Button&>(sender));
                    });
  addSubview(button);
  return button;
}

void QVGuideAlertView::gotoGuide(ui::Button& sender) {
  // Calls a local copy, so the block stays alive even if it replaces clickBlock_ or releases the
  // card while running. With no block set, a tap does nothing.
  if (const auto block = clickBlock_) block(sender.tag());
}
