#pragma once

#include <functional>
#include <memory>

#include "platform/ui/views/view.h"

namespace net {
class ImageLoad;
}
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

struct QVUserModel;

// The mine page's header (interface file "QVMineTableHeaderView"): on the page's background, a
// round avatar, the user's name beside it with the edit icon at the right, "设置" at the top left
// and "常见问题" at the top right. Its five controls hand their click type to clickBlock:
//
//   0 settings ("设置"), 1 FAQ ("常见问题"), 2 the edit icon, 3 the name (the user's own page),
//   4 the avatar (the sign-in)
//
// setUserModel(nil) shows "登录/注册" and the image "qv_head_round"; a record shows its user's name
// and, once it has loaded, the picture at its avatar address (a failed load leaves the avatar as
// it was; a newer record's or a nil record's avatar replaces a load still on its way).
class QVMineTableHeaderView : public ui::View {
 public:
  enum ClickType { kSetting = 0, kFAQ = 1, kEdit = 2, kProfile = 3, kLogin = 4 };

  // The registered interface file's view with `frame` and a clear background; null when the file
  // is not registered.
  static std::shared_ptr<QVMineTableHeaderView> initWithFrame(const QRectF& frame);

  explicit QVMineTableHeaderView(const QRectF& frame = {});
  ~QVMineTableHeaderView() override;

  const std::shared_ptr<QVUserModel>& userModel() const { return userModel_; }
  void setUserModel(std::shared_ptr<QVUserModel> userModel);

  const std::function<void(int)>& clickBlock() const { return clickBlock_; }
  void setClickBlock(std::function<void(int)> block) { clickBlock_ = std::move(block); }

  std::shared_ptr<ui::ImageView> headImageView() const { return headImageView_.lock(); }
  std::shared_ptr<ui::Label> nameLabel() const { return nameLabel_.lock(); }
  std::shared_ptr<ui::ImageView> editImageView() const { return editImageView_.lock(); }
  // The controls of the five click types.
  std::shared_ptr<ui::Button> controlForClickType(int type) const;

  void gotoSetting();
  void gotoFAQ();
  void gotoEditVC();
  void gotoProfile();
  void gotoLogin();

  // Overridden from ui::View:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  void click(int type);

  std::shared_ptr<QVUserModel> userModel_;
  std::function<void(int)> clickBlock_;
  std::shared_ptr<net::ImageLoad> avatarLoad_;
  std::weak_ptr<ui::ImageView> headImageView_;
  std::weak_ptr<ui::Label> nameLabel_;
  std::weak_ptr<ui::ImageView> editImageView_;
  std::weak_ptr<ui::Button> controls_[5];
};
