#pragma once

#include <memory>
#include <optional>

#include "app/core/QVScreenKit.h"
#include "app/signin/QVCodeCountdown.h"
#include "platform/net/types.h"
#include "platform/ui/containers/scroll_view.h"
#include "platform/ui/views/view_controller.h"

class QVRegisterForm;
struct QVUserModel;

// Registration with a user name, a mobile phone confirmed by an SMS code and a password, the
// initial screen of the storyboard "QVRegister". Type 1 registers; type 0 ("完善信息",
// "提交", no social row, the name from inforDic) completes a QQ, Weibo or WeChat sign-up,
// sending the platform's "provider", "uid", "username", "avatar" and "token" along.
//
// - The register button is enabled while the agreement is accepted, name, phone, code and
//   password hold text and a code was sent. Fields are checked in order ("用户名格式不正确",
//   "用户名不可以为手机号", "手机号格式不正确", "请输入验证码", "请设置正确格式密码",
//   "请先获取验证码"), the first failing one focused; any refusal of the service shows
//   "注册失败".
// - A registration signs in, sends the analytics event "Register_iOS" and asks the "EUR/USD"
//   status: its market state becomes "NewGuideState" (a failure counts as closed; a registered
//   social account signing in here leaves the flag alone). Opened from the login home the
//   screen is dismissed, then the tab interface shown (loginInWithState NO); opened elsewhere
//   the tab interface opens on the funds tab (loginInWithState YES).
// - A plain view controller: it presents phone binding itself.
class QVRegisterViewController : public ui::ViewController, public ui::ScrollViewDelegate {
 public:
  QVRegisterViewController();
  ~QVRegisterViewController() override;

  int registerType() const { return registerType_; }
  void setRegisterType(int type) { registerType_ = type; }
  const std::optional<net::Params>& inforDic() const { return inforDic_; }
  void setInforDic(std::optional<net::Params> infor) { inforDic_ = std::move(infor); }
  bool isLoginHome() const { return isLoginHome_; }
  void setIsLoginHome(bool loginHome) { isLoginHome_ = loginHome; }

  bool isLogin() const { return isLogin_; }
  bool hasGetCode() const { return getCode_; }
  bool agreeProtocol() const { return agreeProtocol_; }
  std::shared_ptr<QVRegisterForm> form() const { return form_.lock(); }
  const QVCodeCountdown& countdown() const { return countdown_; }

  // --- Actions.
  void back();
  void protocolButtonClick();
  void textDidChange();
  bool registerButtonEnable() const;
  void getValidationCode();
  void readProtocol();
  void registerAccount();
  void loginTopWithType(int type);

  // Overridden from ui::ViewController:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Overridden from ui::ScrollViewDelegate:
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;

 protected:
  void loadView() override;

 private:
  void setupNavi();
  void setupSubViews();
  void showCompletionForm();
  void registerUser();
  void loginInOnMainThread();
  void popMainViewWithState(bool state);
  void authenticationWithUserInfor(const std::shared_ptr<QVUserModel>& result);
  void endEditing();

  QVScreenKit kit_{this};
  QVCodeCountdown countdown_;
  int registerType_ = 0;
  std::optional<net::Params> inforDic_;
  bool isLoginHome_ = false;
  bool isLogin_ = false;
  bool getCode_ = false;
  bool agreeProtocol_ = true;
  std::weak_ptr<QVRegisterForm> form_;
};
