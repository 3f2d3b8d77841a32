#pragma once

#include <memory>

#include "app/base/QVViewController.h"
#include "app/core/QVScreenKit.h"
#include "platform/services/share.h"

namespace ui {
class Button;
class GestureRecognizer;
class ImageView;
}  // namespace ui

class QVShareTargetsPanel;
struct QVUserShare;

// The invite-share screen: the share message and invitation link (asked for once, when the
// screen loads) passed on to Weibo, WeChat, Qzone or QQ through the share service, or shown as a
// QR code.
//
// - Page mode (pushed, titled "邀请好友" by the opener): the banner panel, the text panel with
//   its picture toggle, and the panel of targets.
// - Overlay mode (`setIsShare(true)` before it loads; presented over the invitation records):
//   the targets' panel alone on a clear view the presenter dims; a tap beside the panel closes
//   the overlay, a tap on the panel that misses a button does nothing.
//
// Until the share info has arrived a target sends nothing: it asks for the info again, and shows
// "亲,您的网络不给力哦" when that fails. A direct post answered 200 closes the overlay (QQ and
// Qzone show "分享成功" first); another code changes nothing. The QR target opens the QR page in
// a stack of its own, presented from this screen, or in overlay mode from the screen that
// presented the overlay, once the overlay is gone.
class QVShareViewController : public QVViewController, public svc::ShareUIDelegate {
 public:
  static inline const QString kShareTitle = QStringLiteral("阔维实盘");

  QVShareViewController();
  ~QVShareViewController() override;

  bool isShare() const { return isShare_; }
  void setIsShare(bool isShare) { isShare_ = isShare; }

  const std::shared_ptr<QVUserShare>& shareInfo() const { return shareInfo_; }
  std::shared_ptr<ui::View> topView() const { return topView_.lock(); }
  std::shared_ptr<ui::View> centerView() const { return centerView_.lock(); }
  std::shared_ptr<QVShareTargetsPanel> bottomView() const { return bottomView_.lock(); }
  std::shared_ptr<ui::ImageView> imageView() const { return imageView_.lock(); }
  std::shared_ptr<ui::Button> toggleButton() const { return toggleButton_.lock(); }

  void getShareInfo();
  // The text panel's toggle: "qv_share_text" and tag 2, then "qv_share_text_ed" and tag 1.
  void changeImage();
  // Shares to the target of the tag (1000 to 1005).
  void shareInfo(int tag);
  // Overlay mode: dismisses the screen without animation; page mode: nothing.
  void dismissView();

  // Overridden from QVViewController:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // Overridden from svc::ShareUIDelegate:
  void shareDidSelectPlatform(const QString& platform, svc::ShareData& data) override;
  void shareDidFinish(int responseCode) override;

 private:
  enum class Load { ShareInfo };

  void layoutSubViews();
  void addTopPanel(double u, const QSizeF& screen);
  void addCenterPanel(double u, const QSizeF& screen, const QRectF& bottomFrame);
  void backgroundTapped(ui::GestureRecognizer& recognizer);
  void postDirectly(const QString& platform, const QString& title, bool announce);
  void showCode();
  svc::ShareData shareData() const;
  void registerQQHandler() const;
  void registerWeChatHandler() const;

  QVScreenKit kit_{this};
  bool isShare_ = false;
  std::shared_ptr<QVUserShare> shareInfo_;
  std::weak_ptr<ui::View> topView_;
  std::weak_ptr<ui::View> centerView_;
  std::weak_ptr<QVShareTargetsPanel> bottomView_;
  std::weak_ptr<ui::ImageView> imageView_;
  std::weak_ptr<ui::Button> toggleButton_;
};
