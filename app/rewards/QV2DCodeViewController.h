#pragma once

#include <QString>
#include <memory>

#include "app/base/QVBaseViewController.h"

namespace ui {
class GestureRecognizer;
class ImageView;
class View;
}  // namespace ui

// The invitation QR page "邀请二维码": the invitation link as a QR code in a framed square,
// "邀请好友扫一扫!美金大奖齐分享!" above it and the brand on a line below it. A press on the code
// held for 1 second saves the code to the photo album once ("成功保存到相册", or
// "保存失败,请重新保存!" when it failed or there is no code to save). The "chanel" item closes the
// page with the stack it is the root of.
class QV2DCodeViewController : public QVBaseViewController {
 public:
  static constexpr double kCodeSize = 121;

  QV2DCodeViewController();
  ~QV2DCodeViewController() override;

  const QString& codeContext() const { return codeContext_; }
  void setCodeContext(const QString& codeContext) { codeContext_ = codeContext; }

  std::shared_ptr<ui::ImageView> imageView() const { return imageView_.lock(); }
  std::shared_ptr<ui::View> codeFrame() const { return frame_.lock(); }

  void setNavigationBar();
  void dismissView();

  // Overridden from QVBaseViewController:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

 private:
  void buildPage();
  void saveCodeView(ui::GestureRecognizer& recognizer);
  void imageSaved(const std::optional<QString>& error);

  QString codeContext_;
  std::weak_ptr<ui::ImageView> imageView_;
  std::weak_ptr<ui::View> frame_;
  std::weak_ptr<ui::View> callToAction_;
  std::weak_ptr<ui::View> line_;
  std::weak_ptr<ui::View> brand_;
};
