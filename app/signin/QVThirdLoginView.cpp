/*
 * Shows a row of three social sign-in icons with captions and reports a tap as the platform's
 * number. The style passed at construction selects images, fonts and layout. initialize reads the
 * size factors and builds the subviews once; layoutSubviews afterwards only sets frames. One
 * index, 0 to 2, serves as platform number, icon tag and position in every table and vector, so
 * their orders must agree.
 */
#include "app/signin/QVThirdLoginView.h"

#include "app/core/QVTool.h"
#include "app/core/widgets/QVStoryboardRegistry.h"
#include "app/signin/QVSignInMetrics.h"
#include "app/signin/SignInScreens.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/services/social_sign_in.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"

namespace {

// The caption, image and icon tables all need this many entries, and the layouts divide the width
// by it.
constexpr int kPlatforms = 3;

const QString& captionOf(int platform) {
  static const QString captions[kPlatforms] = {QStringLiteral("QQ登录"), QStringLiteral("微博登录"),
                                               QStringLiteral("微信登录")};
  return captions[platform];
}

// Every style other than 1 gets the second set, the interface file's form included.
std::vector<QString> imagesOf(int style) {
  if (style == 1)
    return {QStringLiteral("login_ico_qq"), QStringLiteral("login_ico_sina"),
            QStringLiteral("login_ico_wechat")};
  return {QStringLiteral("qv_share_4"), QStringLiteral("qv_share_0"), QStringLiteral("qv_share_1")};
}

// Style 1: each icon's size and extra shift, in points before scaling.
struct Style1Icon {
  double width;
  double height;
  double shift;
};
// Each shift is the summed width of the icons before it: 0, 33, then 33 + 42 = 75.
constexpr Style1Icon kStyle1Icons[kPlatforms] = {{33, 36, 0}, {42, 33, 33}, {44, 36, 75}};

// The interface file's look.
constexpr double kNibIcon = 44;
constexpr double kNibHeadingHeight = 20;
constexpr double kNibCaptionHeight = 20;
constexpr double kNibGap = 10;

}  // namespace

std::shared_ptr<QVThirdLoginView> QVThirdLoginView::initWithStyle(int style) {
  return ui::View::create<QVThirdLoginView>(style);
}

std::shared_ptr<QVThirdLoginView> QVThirdLoginView::loadNibFileForQVThirdLoginView() {
  return QVStoryboardRegistry::shared().loadInterfaceFile<QVThirdLoginView>(
      SignInScreens::kThirdLoginViewFile);
}

QVThirdLoginView::QVThirdLoginView(int style) : style_(style) {}

// The subviews are built here and not in the constructor because weak_from_this() is still empty
// there. The factors come first, as the caption fonts use them. An unknown style gets no subviews,
// and layoutSubviews skips it too.
void QVThirdLoginView::initialize() {
  scale_ = QVSignInMetrics::scale();
  ratio_ = QVSignInMetrics::ratio();
  if (style_ == 0 || style_ == 1 || style_ == kNibStyle) addLoginSubView(imagesOf(style_));
}

void QVThirdLoginView::addLoginSubView(const std::vector<QString>& images) {
  // Asked once while building, so the row keeps this answer for its lifetime.
  const bool weChatInstalled = svc::SocialSignIn::shared().isWeChatInstalled();
  for (int platform = 0; platform < kPlatforms; ++platform) {
    auto icon = ui::View::create<ui::ImageView>(gfx::Image::named(images[platform]));
    icon->setUserInteractionEnabled(true);
    icon->setBackgroundColor(Qt::transparent);
    icon->setTag(platform);
    auto tap = std::make_shared<ui::TapGestureRecognizer>();
    // The target is weak since the view owns the icon and the icon its recognizer; a strong
    // reference would close a cycle.
    tap->addTarget(weak_from_this(),
                   [this](ui::GestureRecognizer& recognizer) { loginTap(recognizer); });
    icon->addGestureRecognizer(tap);
    addSubview(icon);

    auto caption = ui::View::create<ui::Label>();
    caption->setText(captionOf(platform));
    caption->setTextAlignment(gfx::TextAlignment::Center);
    caption->setBackgroundColor(Qt::transparent);
    if (style_ == 1) {
      caption->setFont(gfx::Font::system(11 * scale_ * ratio_));
      caption->setTextColor(QVTool::colorWithHexString(QStringLiteral("#cccccc")));
    } else if (style_ == 0) {
      caption->setFont(gfx::Font::system(12.5 * scale_ * ratio_));
      caption->setTextColor(QColor(146, 147, 148));
    } else {
      // Left unscaled, like the fixed sizes in layoutNibForm.
      caption->setFont(gfx::Font::system(12.5));
      caption->setTextColor(QVTool::colorWithHexString(QStringLiteral("#666666")));
    }
    addSubview(caption);

    // Hidden rather than left out: both vectors keep three entries, the indices stay valid and the
    // other icons keep their places.
    if (platform == kWeChat && !weChatInstalled) {
      icon->setHidden(true);
      caption->setHidden(true);
    }
    icons_.push_back(std::move(icon));
    captions_.push_back(std::move(caption));
  }
  // layoutNibForm uses the heading without a null check, so it has to exist for this style.
  if (style_ == kNibStyle) {
    heading_ = ui::View::create<ui::Label>();
    heading_->setText(QStringLiteral("第三方账号登录"));
    heading_->setFont(gfx::Font::system(13));
    heading_->setTextColor(QVTool::colorWithHexString(QStringLiteral("#999999")));
    heading_->setTextAlignment(gfx::TextAlignment::Center);
    addSubview(heading_);
  }
}

// Gives null for an index out of range, and for any index before initialize has filled the vector.
// A hidden icon is still returned.
std::shared_ptr<ui::ImageView> QVThirdLoginView::icon(int platform) const {
  if (platform < 0 || platform >= static_cast<int>(icons_.size())) return nullptr;
  return icons_[platform];
}

std::shared_ptr<ui::Label> QVThirdLoginView::caption(int platform) const {
  if (platform < 0 || platform >= static_cast<int>(captions_.size())) return nullptr;
  return captions_[platform];
}

void QVThirdLoginView::loginTap(ui::GestureRecognizer& recognizer) {
  ui::View* tapped = recognizer.view();
  // A copy: the block may replace itself.
  if (auto block = thirdLoginBlock_; block && tapped) block(tapped->tag());
}

void QVThirdLoginView::layoutSubviews() {
  const QRectF area = bounds();
  if (style_ == 0) layoutStyle0(area.width(), area.height());
  if (style_ == 1) layoutStyle1(area.width());
  if (style_ == kNibStyle) layoutNibForm(area.width(), area.height());
}

void QVThirdLoginView::layoutStyle0(double width, double height) {
  const double iconSide = 44 * scale_ * ratio_;
  const double middle = height / 2;
  for (int i = 0; i < static_cast<int>(icons_.size()); ++i) {
    // Three 44-point icons leave a rest that is split into four equal gaps. With both factors 1
    // and a width of 320 the gap is (320 - 132) / 4 = 47, and the icons start at 47, 138 and 229.
    const double left = 44 * i + (width - 44 * kPlatforms) / (kPlatforms + 1) * (i + 1);
    // The icon is placed by its centre, 10 scaled points above the middle, so a smaller ratio
    // shrinks it around that point.
    icons_[i]->setFrame(QRectF(left, middle - 10 * scale_ - iconSide / 2, iconSide, iconSide));
    const QSizeF captionSize(60 * scale_, 30 * scale_);
    captions_[i]->setFrame(QRectF(left + iconSide / 2 - captionSize.width() / 2,
                                  middle + 32 * scale_ - captionSize.height() / 2,
                                  captionSize.width(), captionSize.height()));
  }
}

void QVThirdLoginView::layoutStyle1(double width) {
  const double unit = scale_ * ratio_;
  for (int i = 0; i < static_cast<int>(icons_.size()); ++i) {
    const Style1Icon& shape = kStyle1Icons[i];
    // 119 is the sum of the icon widths, 33 + 42 + 44. At unit 1 and width 375 each gap is (375 -
    // 119) / 4 = 64, giving left edges of 64, 33 + 128 = 161 and 75 + 192 = 267.
    const double left = shape.shift * unit + (width - 119 * unit) / (kPlatforms + 1) * (i + 1);
    const QRectF iconFrame(left, 10 * unit, shape.width * unit, shape.height * unit);
    icons_[i]->setFrame(iconFrame);
    const QSizeF captionSize(60 * unit, 30 * unit);
    // Measured from the icon's top by the tallest icon's height, 36, so the captions line up
    // although the middle icon is only 33 high.
    captions_[i]->setFrame(QRectF(iconFrame.center().x() - captionSize.width() / 2,
                                  iconFrame.top() + 36 * unit, captionSize.width(),
                                  captionSize.height()));
  }
}

void QVThirdLoginView::layoutNibForm(double width, double height) {
  heading_->setFrame(QRectF(0, 0, width, kNibHeadingHeight));
  const double block = kNibIcon + kNibGap + kNibCaptionHeight;
  // Centres icon and caption, 74 points together, in the space below the heading. A height of 134
  // leaves 40 spare, so the top is 20 + 20 = 40. Below a height of 94 the clamp keeps the icons
  // from sliding up over the heading.
  const double top = kNibHeadingHeight + std::max(0.0, (height - kNibHeadingHeight - block) / 2);
  const double column = width / kPlatforms;
  for (int i = 0; i < static_cast<int>(icons_.size()); ++i) {
    // The middle of each third: a width of 300 puts the centres at 50, 150 and 250.
    const double centerX = column * (i + 0.5);
    icons_[i]->setFrame(QRectF(centerX - kNibIcon / 2, top, kNibIcon, kNibIcon));
    captions_[i]->setFrame(
        QRectF(centerX - column / 2, top + kNibIcon + kNibGap, column, kNibCaptionHeight));
  }
}
