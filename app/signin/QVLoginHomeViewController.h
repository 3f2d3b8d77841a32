#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "app/core/QVScreenKit.h"
#include "platform/net/types.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/text/text_field.h"
#include "platform/ui/views/view_controller.h"

class QVLoginHomeButtons;
class QVLoginHomeFooter;
class QVLoginHomeHeader;
class QVLoginHomeInputs;
struct QVUserModel;

// The full-screen welcome and sign-in page, the window's root (in a MainNavigationController)
// while nobody is signed in and "LoginHomeState" is set. A plain view controller: it presents
// registration and phone binding itself.
//
// - One table of four bands that add up to the screen height: header 5/16 (logo, "随便逛逛"),
//   row 0 1/6 (name and password), row 1 1/3 (remember-me, "忘记密码?", "登录", "注册"),
//   footer 3/16 (the social row, style 1); lengths scale with s (width) and r (height ratio).
// - "随便逛逛" clears "LoginHomeState" and shows the tab interface (loginInWithState NO).
// - Sign-in as on the modal login (checks, "正在登录...", the shared failure table, the HUD
//   down on every failure); with a phone it ends in loginInWithState NO, without one in phone
//   binding. Remember-me and the field rules are the modal login's.
// - Editing the name lifts the table by 50 points, the password by 100 (content inset over
//   0.5 s); a tap on the table or a drag puts it back and takes the keyboard down.
// - Navigation bar hidden; the status bar hides with a fade while the page is up.
class QVLoginHomeViewController : public ui::ViewController,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate,
                                  public ui::TextFieldDelegate {
 public:
  QVLoginHomeViewController();
  ~QVLoginHomeViewController() override;

  std::shared_ptr<ui::TableView> tableView() const { return tableView_; }
  std::shared_ptr<QVLoginHomeHeader> header() const { return header_; }
  std::shared_ptr<QVLoginHomeInputs> inputs() const { return inputs_; }
  std::shared_ptr<QVLoginHomeButtons> buttons() const { return buttons_; }
  std::shared_ptr<QVLoginHomeFooter> footer() const { return footer_; }
  std::shared_ptr<ui::TextField> userNameTextField() const;
  std::shared_ptr<ui::TextField> passWordTextField() const;
  bool isChecked() const { return isChecked_; }

  // --- Actions.
  void gotoMianVC();
  void gotoRegister();
  void gotoFindPassword();
  void gotoLogin();
  void check();
  void thirdLoginWithType(int type);
  void registerQuorvexWithRegType(int type, const std::optional<net::Params>& infor);
  void cancelKeyboard();

  // Overridden from ui::ViewController:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidLayoutSubviews() override;

  // Overridden from ui::TableViewDataSource:
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) override;

  // Overridden from ui::TableViewDelegate:
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;

  // Overridden from ui::TextFieldDelegate:
  void textFieldDidBeginEditing(ui::TextField& field) override;
  bool textFieldShouldReturn(ui::TextField& field) override;

 private:
  void buildTable();
  void wireControls();
  std::shared_ptr<ui::TableViewCell> makeCell(std::shared_ptr<ui::View> content);
  void changeText(ui::Control& field);
  void liftTable(double lift);
  void loginInToQvxVelWithName(const QString& name, const QString& password);
  void authenticationWithUserInfor(const std::shared_ptr<QVUserModel>& result);
  void loginInOnMainThread();

  QVScreenKit kit_{this};
  bool isChecked_ = false;
  std::shared_ptr<ui::TableView> tableView_;
  std::shared_ptr<QVLoginHomeHeader> header_;
  std::shared_ptr<QVLoginHomeInputs> inputs_;
  std::shared_ptr<QVLoginHomeButtons> buttons_;
  std::shared_ptr<QVLoginHomeFooter> footer_;
  std::shared_ptr<ui::TableViewCell> inputsCell_;
  std::shared_ptr<ui::TableViewCell> buttonsCell_;
};
