#pragma once

#include <memory>
#include <vector>

#include "app/base/QVViewController.h"
#include "app/core/QVScreenKit.h"

namespace ui {
class Button;
class Control;
class Label;
}  // namespace ui

struct QVUserCties;
struct QVUserModel;

// The investment-varieties editor, pushed by the edit-profile screen as "投资品种" with the
// user record.
//
// - Under the hint "选择你感兴趣的投资产品,可以多选", every variety of GET "/api/v2/user_cties" as
// a
//   toggle button, two to a row (QVUserCtiesLayout); the user's own varieties are on, matched
//   by name (every variety of the list with that name). A button turns on or off as the finger
//   goes down: on is the app red with a white title, off a grey frame.
// - The bar's "edit_nav_ico_pre" saves the ids of the buttons that are on, in button order
//   (type 4), under "正在保存"; with none on it says "至少选择一个哦!" and sends nothing. A success
//   announces the returned record and pops the screen; a failure takes the HUD down, shows the
//   answer's error ("亲,您的网络不给力哦" without one, else "服务器错误") and keeps the choice.
class QVUserCtiesViewController : public QVViewController {
 public:
  QVUserCtiesViewController();
  ~QVUserCtiesViewController() override;

  const std::shared_ptr<QVUserModel>& userModel() const { return userModel_; }
  void setUserModel(std::shared_ptr<QVUserModel> userModel) { userModel_ = std::move(userModel); }
  const std::shared_ptr<QVUserCties>& userCties() const { return userCties_; }
  const std::vector<std::shared_ptr<ui::Button>>& buttons() const { return buttons_; }
  std::shared_ptr<ui::Label> tipLabel() const { return tip_label_.lock(); }

  void loadUserCties();
  void loadUserCtiesButton();
  void buttonDidTouchDown(ui::Control& sender);
  void finish();

  // Overridden from QVViewController:
  void viewDidLoad() override;

 private:
  void setupView();

  QVScreenKit kit_{this};
  std::shared_ptr<QVUserModel> userModel_;
  std::shared_ptr<QVUserCties> userCties_;
  std::vector<std::shared_ptr<ui::Button>> buttons_;
  std::weak_ptr<ui::Label> tip_label_;
};
