#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/views/view.h"

namespace ui {
class GestureRecognizer;
class ImageView;
class Label;
}  // namespace ui

// The row of QQ, Weibo and WeChat icons with their captions under the sign-in forms. A tap on
// an icon hands its platform type (0 QQ, 1 Weibo, 2 WeChat) to thirdLoginBlock. The WeChat
// icon and caption are hidden, the others keeping their places, when WeChat is not installed
// (svc::SocialSignIn).
//
// Three forms, each built once:
// - style 0, the modal login's: 44 × s × f icons ("qv_share_4", "qv_share_0", "qv_share_1")
//   spread evenly over the width, centred 10 × s above the row's middle, captions in
//   12.5 × s × f grey (146, 147, 148) centred 32 × s below it;
// - style 1, the login home's: icons "login_ico_qq" (33 × 36), "login_ico_sina" (42 × 33),
//   "login_ico_wechat" (44 × 36), all × s × f, their tops 10 × s × f below the row's top, spread
//   with extra shifts 0, 33 and 75 × s × f; captions in 11 × s × f "#cccccc", 36 × s × f below
//   the icons' tops;
// - the interface file "QVThirdLoginView" (loadNibFileForQVThirdLoginView), registration's:
//   three evenly spaced icons with "#666666" captions under a "第三方账号登录" heading.
// Any other style builds nothing and reports no taps. s is the width scale and f the height
// ratio of QVSignInMetrics; W is the row's width.
class QVThirdLoginView : public ui::View {
 public:
  enum Platform { kQQ = 0, kWeibo = 1, kWeChat = 2 };
  static constexpr int kNibStyle = -1;

  static std::shared_ptr<QVThirdLoginView> initWithStyle(int style);
  // The interface file's view, from QVStoryboardRegistry; null (logged) when not registered.
  static std::shared_ptr<QVThirdLoginView> loadNibFileForQVThirdLoginView();

  explicit QVThirdLoginView(int style);

  int style() const { return style_; }
  double scale() const { return scale_; }
  const std::function<void(int)>& thirdLoginBlock() const { return thirdLoginBlock_; }
  void setThirdLoginBlock(std::function<void(int)> block) { thirdLoginBlock_ = std::move(block); }

  // The icon and the caption of a platform; null for a style that built none.
  std::shared_ptr<ui::ImageView> icon(int platform) const;
  std::shared_ptr<ui::Label> caption(int platform) const;

  // The icons' tap: runs thirdLoginBlock with the icon's tag.
  void loginTap(ui::GestureRecognizer& recognizer);

  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  void addLoginSubView(const std::vector<QString>& images);
  void layoutStyle0(double width, double height);
  void layoutStyle1(double width);
  void layoutNibForm(double width, double height);

  int style_;
  double scale_ = 1;
  double ratio_ = 1;
  std::function<void(int)> thirdLoginBlock_;
  std::vector<std::shared_ptr<ui::ImageView>> icons_;
  std::vector<std::shared_ptr<ui::Label>> captions_;
  std::shared_ptr<ui::Label> heading_;
};
