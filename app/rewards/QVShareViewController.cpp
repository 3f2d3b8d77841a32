/*
 * Turns a touch on a share target into a call to the share service. Loading the view requests the
 * share info and builds the panels; a touch then reaches shareInfo(tag), which opens the service's
 * editor, posts directly or shows the QR page. The service reports back through
 * shareDidSelectPlatform, which adjusts the outgoing data, and shareDidFinish, which closes an
 * overlay. The paths that send share shareInfo_, and the helpers below read it without a null
 * check, so their callers must check it first. isShare_ has to be set before the view loads,
 * because the layout is chosen there once.
 */
#include "app/rewards/QVShareViewController.h"

#include "app/api/QVUserModel.h"
#include "app/api/QVUserTool.h"
#include "app/base/MainNavigationController.h"
#include "app/core/GoogleAnalyticsManager.h"
#include "app/core/QVBind.h"
#include "app/core/QVHUD.h"
#include "app/core/QVTool.h"
#include "app/rewards/QV2DCodeViewController.h"
#include "app/rewards/QVShareTargetsPanel.h"
#include "platform/graphics/image.h"
#include "platform/runtime/device.h"
#include "platform/runtime/settings.h"
#include "platform/services/social_sign_in.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/layers/layer.h"

namespace {

// In points and not scaled, unlike the lengths marked u below.
constexpr double kBarBottom = 64;
constexpr double kTopHeight = 156;     // u
constexpr double kBannerHeight = 71;   // u
constexpr double kBannerInset = 38;    // u
constexpr double kCenterTop = 168.5;   // u below the top panel's top
constexpr double kCenterBottom = 250;  // u above the targets panel's bottom
// Tag 1 stands for "qv_share_text_ed", the picture addCenterPanel starts with; changeImage reads
// the tag to know which picture is up, so the two must agree.
constexpr double kToggleTag = 1;
const QString kOffline = QStringLiteral("亲,您的网络不给力哦");

// A screen 667 high gives 1, one 736 high about 1.103.
double screenUnit(const QSizeF& screen) {
  return screen.height() / 667;
}

QColor hairline() {
  return QVTool::colorWithHexString(QStringLiteral("#cccccc"));
}

}  // namespace

QVShareViewController::QVShareViewController() = default;
QVShareViewController::~QVShareViewController() = default;

// --- Construction and layout

void QVShareViewController::viewDidLoad() {
  QVViewController::viewDidLoad();
  view()->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#f5f5f5")));
  // The request can go out before the panels exist because its reply only stores the info and
  // touches no view.
  getShareInfo();
  layoutSubViews();
  if (isShare_) {
    auto tap = std::make_shared<ui::TapGestureRecognizer>();
    QVBind::gesture(*tap, this, &QVShareViewController::backgroundTapped);
    view()->addGestureRecognizer(tap);
  }
}

void QVShareViewController::layoutSubViews() {
  const QSizeF screen = rt::Device::current().screenSize();
  const double u = screenUnit(screen);
  auto bottom = ui::View::create<QVShareTargetsPanel>(
      u, screen.width(), svc::SocialSignIn::shared().isWeChatInstalled());
  // Set before the centre panel is built, since addCenterPanel measures its height from this
  // frame's bottom edge.
  bottom->setFrame(bottom->frameInScreen(screen));
  bottom->setOnShare([this](int tag) { shareInfo(tag); });
  // The member is weak, so the local pointer keeps the panel alive until addSubview.
  bottomView_ = bottom;
  // The overlay replaces the grey set in viewDidLoad and stops here, so topView_, centerView_,
  // imageView_ and toggleButton_ stay empty in this mode.
  if (isShare_) {
    view()->setBackgroundColor(Qt::transparent);
    view()->addSubview(bottom);
    return;
  }
  addTopPanel(u, screen);
  addCenterPanel(u, screen, bottom->frame());
  view()->addSubview(bottom);
}

void QVShareViewController::addTopPanel(double u, const QSizeF& screen) {
  auto top = ui::View::create<ui::View>();
  top->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#272727")));
  top->setFrame(QRectF(0, kBarBottom, screen.width(), kTopHeight * u));
  auto banner =
      ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("qv_share_banner")));
  const double bannerHeight = kBannerHeight * u;
  // Centred vertically: (156u − 71u) / 2 leaves 42.5u above and below the banner.
  banner->setFrame(QRectF(kBannerInset * u, (top->frame().height() - bannerHeight) / 2,
                          screen.width() - 2 * kBannerInset * u, bannerHeight));
  top->addSubview(banner);
  view()->addSubview(top);
  topView_ = top;
}

void QVShareViewController::addCenterPanel(double u, const QSizeF& screen,
                                           const QRectF& bottomFrame) {
  auto center = ui::View::create<ui::View>();
  center->setBackgroundColor(Qt::white);
  center->layer().setBorderWidth(0.5);
  center->layer().setBorderColor(hairline());
  // With u = 1 the panel starts at 64 + 168.5 = 232.5, which is 12.5 below the top panel's end at
  // 220. If the targets panel ends at 668, this one ends at 668 − 250 = 418 and is 185.5 high.
  const double top = kBarBottom + kCenterTop * u;
  const double bottom = bottomFrame.bottom() - kCenterBottom * u;
  // One point wider than the screen on both sides, so the border shows as a line above and below
  // but not at the sides. The max keeps the height from going negative on a very low screen.
  center->setFrame(QRectF(-1, top, screen.width() + 2, std::max(0.0, bottom - top)));

  auto picture =
      ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("qv_share_text_ed")));
  // The toggle is a subview of the picture, so touches must be let through the picture to reach
  // it.
  picture->setUserInteractionEnabled(true);
  const QRectF pictureFrame(23, 5, center->frame().width() - 46,
                            std::max(0.0, center->frame().height() - 10));
  picture->setFrame(pictureFrame);
  center->addSubview(picture);

  auto toggle = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  toggle->setBackgroundColor(Qt::transparent);
  toggle->setTag(kToggleTag);
  // In the picture's coordinates: its top right corner. On a screen 375 wide the panel is 377, the
  // picture 331, and the toggle starts at 231.
  toggle->setFrame(QRectF(pictureFrame.width() - 100, 0, 100, 30));
  QVBind::control(*toggle, ui::ControlEvent::TouchUpInside, this,
                  &QVShareViewController::changeImage);
  picture->addSubview(toggle);

  view()->addSubview(center);
  centerView_ = center;
  imageView_ = picture;
  toggleButton_ = toggle;
}

void QVShareViewController::viewWillAppear(bool animated) {
  QVViewController::viewWillAppear(animated);
  GoogleAnalyticsManager::creatGoogleAnalyticsScreenWith(QStringLiteral("邀请好友界面"));
}

// --- Data

void QVShareViewController::getShareInfo() {
  // No failure handler is passed: a failed load stays silent and leaves shareInfo_ as it was, and
  // a touch on a target while it is empty asks again.
  kit_.request(Load::ShareInfo)
      .send(
          QVUserTool::userShareWithSuccess,
          [this](int, const net::HeaderFields&, std::shared_ptr<QVUserShare> info) {
            // A reply without a body must not wipe info that is already there.
            if (info) shareInfo_ = std::move(info);
          },
          nullptr, nullptr);
}

// Needs shareInfo_ to be set. A missing message or link becomes an empty string, and the caller
// gets its own ShareData to change.
svc::ShareData QVShareViewController::shareData() const {
  svc::ShareData data;
  data.text = shareInfo_->msg.value_or(QString());
  data.image = gfx::Image::named(QStringLiteral("qv_icon.png")).bitmap();
  data.urlResource = shareInfo_->url.value_or(QString());
  return data;
}

// --- Actions

void QVShareViewController::changeImage() {
  const auto toggle = toggleButton();
  const auto picture = imageView();
  // Both are null in overlay mode, which has no text panel.
  if (!toggle || !picture) return;
  // The tag tells what is shown now, so picture and tag have to change together: 1 leads to
  // "qv_share_text" and 2, anything else back to "qv_share_text_ed" and 1.
  const bool showingEdited = toggle->tag() == 1;
  picture->setImage(gfx::Image::named(showingEdited ? QStringLiteral("qv_share_text")
                                                    : QStringLiteral("qv_share_text_ed")));
  toggle->setTag(showingEdited ? 2 : 1);
}

void QVShareViewController::shareInfo(int tag) {
  // This guard covers all the targets, the QR page included, and is what lets the code below
  // dereference shareInfo_. The tag is not kept for the reply, so the user has to touch the target
  // again once the info is there.
  if (!shareInfo_) {
    // Nothing to share yet: ask again, and say so when that fails too.
    kit_.request(Load::ShareInfo)
        .send(
            QVUserTool::userShareWithSuccess,
            [this](int, const net::HeaderFields&, std::shared_ptr<QVUserShare> info) {
              if (info) shareInfo_ = std::move(info);
            },
            [](int, const net::HeaderFields*, std::shared_ptr<QVError>, const net::Error&) {
              QVHUD::showErrorWithStatus(kOffline);
            },
            nullptr);
    return;
  }
  switch (tag) {
    case 1000: {
      // shared_from_this yields the controller base, and ShareUIDelegate is a separate base of
      // this class, so the pointer needs a dynamic cast across.
      const auto self = std::dynamic_pointer_cast<svc::ShareUIDelegate>(shared_from_this());
      svc::ShareData data = shareData();
      // The editor starts without the link; shareDidSelectPlatform puts it back for this platform,
      // both in the text and as the resource.
      data.urlResource.clear();
      svc::Share::shared().setUIController(std::move(data), self);
      svc::Share::shared().openPlatformEditor(svc::shareplatform::kSina);
      break;
    }
    case 1001:
      // The empty title leaves the title in the platform's settings alone, and false suppresses
      // the success message.
      postDirectly(svc::shareplatform::kWeChatSession, {}, false);
      break;
    case 1002:
      postDirectly(svc::shareplatform::kWeChatTimeline, {}, false);
      break;
    case 1003:
      postDirectly(svc::shareplatform::kQzone, kShareTitle, true);
      break;
    case 1004:
      postDirectly(svc::shareplatform::kQQ, kShareTitle, true);
      break;
    case 1005:
      showCode();
      break;
    default:
      break;
  }
}

void QVShareViewController::postDirectly(const QString& platform, const QString& title,
                                         bool announce) {
  auto& share = svc::Share::shared();
  // The link and title travel in the platform's settings, not in the post's arguments, so they are
  // stored before posting. Reading the settings first and writing them back keeps their other
  // values.
  svc::SharePlatformSettings settings = share.platformSettings(platform);
  settings.url = shareInfo_->url.value_or(QString());
  if (!title.isEmpty()) settings.title = title;
  share.setPlatformSettings(platform, settings);
  // The answer may come after the screen has gone. The weak pointer does not keep the screen alive
  // for it, and the callback then does nothing.
  const std::weak_ptr<ui::ViewController> weak = weak_from_this();
  share.postToPlatforms({platform}, shareData(), [weak, announce](int code) {
    const auto locked = std::dynamic_pointer_cast<QVShareViewController>(weak.lock());
    if (!locked || code != svc::Share::kSuccess) return;
    // Captures the flag alone, because in overlay mode it runs once the screen is dismissed and
    // must not depend on it.
    const auto announceSuccess = [announce] {
      if (announce) QVHUD::showSuccessWithStatus(QStringLiteral("分享成功"));
    };
    // A screen that leaves takes the HUD with it, so the overlay goes before the HUD shows.
    if (locked->isShare_) {
      locked->dismissViewControllerAnimated(false, announceSuccess);
    } else {
      announceSuccess();
    }
  });
}

void QVShareViewController::showCode() {
  auto code = ui::ViewController::create<QV2DCodeViewController>();
  code->setCodeContext(shareInfo_->url.value_or(QString()));
  auto stack = ui::ViewController::create<MainNavigationController>(code);
  if (!isShare_) {
    presentViewController(stack, true);
    return;
  }
  // The overlay goes first; the screen that presented it presents the code.
  ui::ViewController* presenter = presentingViewController();
  // Looked up while the overlay is still up, as the dismissal ends the link to its presenter. With
  // no presenter, or one destroyed meanwhile, the weak pointer is empty and no code is shown.
  const std::weak_ptr<ui::ViewController> weakPresenter =
      presenter ? presenter->weak_from_this() : std::weak_ptr<ui::ViewController>();
  // The closure owns the stack, which nothing else holds between the end of this method and the
  // presentation.
  dismissViewControllerAnimated(false, [weakPresenter, stack] {
    if (const auto locked = weakPresenter.lock()) locked->presentViewController(stack, true);
  });
}

void QVShareViewController::dismissView() {
  if (isShare_) dismissViewControllerAnimated(false);
}

void QVShareViewController::backgroundTapped(ui::GestureRecognizer& recognizer) {
  // A tap on the panel that misses its buttons does nothing.
  if (const auto panel = bottomView()) {
    // Bounds and location are both in the panel's own coordinates, so its place on the screen does
    // not matter.
    if (panel->bounds().contains(recognizer.locationInView(panel.get()))) return;
  }
  dismissView();
}

// --- The share service's screen

void QVShareViewController::registerQQHandler() const {
  // Needs shareInfo_, since the invitation link is part of the registration. That is why it
  // happens when a platform is chosen and not when the screen loads.
  const auto& settings = rt::settings();
  svc::Share::shared().setHandler(
      svc::SharePlatform::QQ,
      {settings.serviceKey(rt::servicekey::kQQAppId),
       settings.serviceKey(rt::servicekey::kQQAppKey), shareInfo_->url.value_or(QString())});
}

// Serves both WeChat platforms, with the invite keys; needs shareInfo_ like the QQ one.
void QVShareViewController::registerWeChatHandler() const {
  const auto& settings = rt::settings();
  svc::Share::shared().setHandler(svc::SharePlatform::WeChat,
                                  {settings.serviceKey(rt::servicekey::kInviteWeChatAppId),
                                   settings.serviceKey(rt::servicekey::kInviteWeChatAppSecret),
                                   shareInfo_->url.value_or(QString())});
}

// `data` is changed in place, so the caller sees the new text and link. A platform without a
// branch keeps its data as it came.
void QVShareViewController::shareDidSelectPlatform(const QString& platform, svc::ShareData& data) {
  if (!shareInfo_) return;
  auto& share = svc::Share::shared();
  const QString msg = shareInfo_->msg.value_or(QString());
  const QString url = shareInfo_->url.value_or(QString());
  namespace names = svc::shareplatform;
  if (platform == names::kQQ) {
    // Puts new settings in place of the stored ones, where postDirectly edits a copy of them.
    share.setPlatformSettings(names::kQQ, {QString(), kShareTitle});
    data.text = msg;
    registerQQHandler();
  } else if (platform == names::kQzone) {
    registerQQHandler();
    share.setPlatformSettings(names::kQzone, {QString(), kShareTitle});
    data.text = msg;
  } else if (platform == names::kWeChatSession || platform == names::kWeChatTimeline) {
    share.setPlatformSettings(platform, {QString(), kShareTitle});
    data.text = msg;
    registerWeChatHandler();
  } else if (platform == names::kSina) {
    // The two-argument arg fills both places in one pass, so a "%2" inside the message is left as
    // text. Message "Hi" and link "U" give "Hi U " with a space at the end.
    data.text = QStringLiteral("%1 %2 ").arg(msg, url);
    data.urlResource = url;
  } else if (platform == names::kTencent) {
    share.setPlatformSettings(names::kTencent, {QString(), kShareTitle});
    data.text = QStringLiteral("%1 %2 ").arg(msg, url);
  }
}

// The code is ignored: the overlay closes whatever the result, unlike after a direct post, where
// it closes on success alone.
void QVShareViewController::shareDidFinish(int) {
  dismissView();
}
