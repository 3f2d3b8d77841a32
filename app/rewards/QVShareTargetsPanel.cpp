/*
 * Lays out a panel of share buttons with captions in rows of three, under a line that carries a
 * heading and a picture. The sizes marked u are multiplied by the factor given to the constructor.
 * initialize adds buttons and captions in tag order, so tag - kFirstTag is the index in both
 * vectors; the lookups and layoutSubviews depend on that. A press hands the button's tag to
 * onShare_.
 */
#include "app/rewards/QVShareTargetsPanel.h"

#include <array>

#include "app/core/QVTool.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"

namespace {

constexpr double kButtonSide = 51;       // u
constexpr double kMargin = 42;           // u, both outer margins
constexpr double kFirstRowBottom = 130;  // u above the panel's bottom
constexpr double kSecondRowBottom = 38;  // u above the panel's bottom
constexpr double kCaptionBelow = 25;     // u from the button's bottom to the caption's
constexpr double kLineBottom = 220;      // u above the panel's bottom
constexpr double kLineInset = 15;
constexpr double kHeadingFont = 18;    // u
constexpr double kCaptionFont = 12;    // u
constexpr double kMessageWidth = 107;  // u
constexpr double kMessageHeight = 10;  // u

QColor hairline() {
  return QVTool::colorWithHexString(QStringLiteral("#cccccc"));
}

// These tags must agree with the places of the two WeChat captions in captionText; if the order
// there changes, the wrong targets would be hidden.
bool isWeChat(int tag) {
  return tag == 1001 || tag == 1002;
}

}  // namespace

QVShareTargetsPanel::QVShareTargetsPanel(double u, double screenWidth, bool weChatInstalled)
    : u_(u), screenWidth_(screenWidth), weChatInstalled_(weChatInstalled) {}

QVShareTargetsPanel::~QVShareTargetsPanel() = default;

QString QVShareTargetsPanel::captionText(int tag) {
  static const std::array<QString, kTargetCount> captions{
      QStringLiteral("新浪微博"), QStringLiteral("微信好友"), QStringLiteral("微信朋友圈"),
      QStringLiteral("QQ空间"),   QStringLiteral("QQ好友"),   QStringLiteral("二维码")};
  const int index = tag - kFirstTag;
  // A tag outside the range gives a null string instead of reading past the array.
  return index >= 0 && index < kTargetCount ? captions[static_cast<std::size_t>(index)] : QString();
}

void QVShareTargetsPanel::initialize() {
  ui::View::initialize();
  setBackgroundColor(Qt::white);
  layer().setBorderWidth(0.5);
  layer().setBorderColor(hairline());

  line_ = ui::View::create<ui::View>();
  line_->setBackgroundColor(hairline());
  addSubview(line_);
  heading_ = ui::View::create<ui::Label>();
  // The spaces count in the measured width, so the label's white background also breaks the line a
  // little on both sides of the words. For that the heading must be added after line_, which puts
  // it on top.
  heading_->setText(QStringLiteral("     邀请好友方式     "));
  heading_->setFont(gfx::Font::system(kHeadingFont * u_));
  heading_->setTextColor(QColor(128, 128, 128));  // the system grey
  heading_->setBackgroundColor(Qt::white);
  addSubview(heading_);
  message_ = ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("qv_share_msg")));
  addSubview(message_);

  for (int i = 0; i < kTargetCount; ++i) {
    const int tag = kFirstTag + i;
    auto button = ui::View::create<ui::Button>(ui::ButtonType::Custom);
    button->setTag(tag);
    button->setBackgroundColor(Qt::transparent);
    button->setImage(gfx::Image::named(QStringLiteral("qv_share_%1").arg(i)),
                     ui::ControlState::Normal);
    // Each handler keeps its own copy of the tag. onShare_ is read at the time of the press, so it
    // may be set after initialize, and while it is empty a press does nothing.
    button->addTarget(weak_from_this(), ui::ControlEvent::TouchUpInside,
                      [this, tag](ui::Control&, const ui::Event*) {
                        if (onShare_) onShare_(tag);
                      });
    auto caption = ui::View::create<ui::Label>();
    caption->setText(captionText(tag));
    caption->setTextColor(QVTool::colorWithHexString(QStringLiteral("#444444")));
    caption->setFont(gfx::Font::system(kCaptionFont * u_));
    // Hidden targets keep their index and their place in the grid, so the others do not move up.
    // The choice is made once here; a panel built without WeChat does not change if it is
    // installed later.
    const bool hidden = isWeChat(tag) && !weChatInstalled_;
    button->setHidden(hidden);
    caption->setHidden(hidden);
    addSubview(button);
    addSubview(caption);
    buttons_.push_back(std::move(button));
    captions_.push_back(std::move(caption));
  }
}

// The frame goes 1 point beyond the left, right and bottom of the screen, which takes the border
// on those sides out of sight and leaves the top one. On a 375 x 667 screen x is -1, the width 377
// and the bottom 668.
QRectF QVShareTargetsPanel::frameInScreen(const QSizeF& screen) const {
  const double height = kHeight * u_;
  return QRectF(-1, screen.height() + 1 - height, screen.width() + 2, height);
}

// The range is checked against kTargetCount, not the vector's size, so initialize must have filled
// the vectors before a valid tag is looked up. The same holds for caption().
std::shared_ptr<ui::Button> QVShareTargetsPanel::button(int tag) const {
  const int index = tag - kFirstTag;
  return index >= 0 && index < kTargetCount ? buttons_[static_cast<std::size_t>(index)] : nullptr;
}

std::shared_ptr<ui::Label> QVShareTargetsPanel::caption(int tag) const {
  const int index = tag - kFirstTag;
  return index >= 0 && index < kTargetCount ? captions_[static_cast<std::size_t>(index)] : nullptr;
}

void QVShareTargetsPanel::layoutSubviews() {
  const QRectF area = bounds();
  const double u = u_;
  // The panel reaches 1 point beyond the screen's left edge: screen x + 1 is panel x.
  const double side = kButtonSide * u;
  // The distance between columns leaves equal outer margins. With u = 1 and a screen 375 wide it
  // is (375 - 84 - 51) / 2 = 120: the buttons start at panel x 43, 163 and 283, and the last ends
  // at 334, which is screen x 333, 42 from the right edge.
  const double step = (screenWidth_ - 2 * kMargin * u - side) / 2;
  for (int i = 0; i < kTargetCount; ++i) {
    const int column = i % 3;
    // Rows are measured up from the panel's bottom: in a panel 300 high with u = 1 the buttons end
    // at 170 and 262, and their captions at 195 and 287.
    const double bottom = area.height() - (i < 3 ? kFirstRowBottom : kSecondRowBottom) * u;
    const QRectF frame(1 + kMargin * u + column * step, bottom - side, side, side);
    buttons_[static_cast<std::size_t>(i)]->setFrame(frame);
    const auto& caption = captions_[static_cast<std::size_t>(i)];
    const QSizeF size = caption->sizeThatFits(QSizeF(area.width(), 2000));
    const double captionBottom = frame.bottom() + kCaptionBelow * u;
    // The caption is centred on its button and may be wider: a text 61 wide reaches 5 past a 51
    // wide button on both sides. Its bottom is fixed, so a taller text grows upwards.
    caption->setFrame(QRectF(frame.center().x() - size.width() / 2, captionBottom - size.height(),
                             size.width(), size.height()));
  }

  const double lineBottom = area.height() - kLineBottom * u;
  const QRectF line(kLineInset, lineBottom - 0.5, area.width() - 2 * kLineInset, 0.5);
  line_->setFrame(line);
  const QSizeF heading = heading_->sizeThatFits(QSizeF(area.width(), 2000));
  const double lineCenter = line.center().y();
  // The heading's centre lies 3 above the line's, so the line passes behind its lower half.
  heading_->setFrame(QRectF(line.center().x() - heading.width() / 2,
                            lineCenter - 3 - heading.height() / 2, heading.width(),
                            heading.height()));
  const QSizeF message(kMessageWidth * u, kMessageHeight * u);
  // With u = 1 the picture's centre is 13 below the line's, so its 10 points of height run from 8
  // to 18 below it.
  message_->setFrame(QRectF(line.center().x() - message.width() / 2,
                            lineCenter + 10 * u + 3 - message.height() / 2, message.width(),
                            message.height()));
}
