#pragma once

#include <QStringList>
#include <memory>

#include "app/base/QVShellPages.h"
#include "app/core/QVScreenKit.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/views/view_controller.h"

class QVMineTableFooterView;
class QVMineTableHeaderView;
struct QVLoginStateChange;
struct QVUserModel;

// The mine page, the side menu's left view: over the picture "per_bg_pto", the zoom view the
// side menu scales holds the header (avatar and name, settings, FAQ, edit; 7/9 of the screen
// wide, 181 high), six rows of 54 points (account funds in the app red, bonus tasks, invite
// friends, invitation records, my circle, trade analysis) on a translucent dark table, and the
// footer with deposit and withdrawal.
//
// - Every row, footer and header action closes the side menu first. Rows, footer, edit and the
//   own page need a signed-in user: without one the modal login is presented and nothing else
//   happens. Settings ("设置") and FAQ ("常见问题") open for anyone; the avatar presents the login
//   while nobody is signed in and does nothing otherwise.
// - What an action opens is pushed on the selected tab's navigation stack, with the title the
//   opener gives it; screens of other subsystems are made through the screen table.
// - The user record is asked for (by the stored user id) when the page loads, at each sign-in
//   and after every profile change ("QVUserInforEditNote"), never on appearance; it fills the
//   header and rewrites the stored avatar address. A record asked for before the latest sign-in
//   change is dropped; a failed request changes nothing. Sign-out empties the header at once.
// - The user's own master page and the withdrawal form are opened with the stored user id and
//   name until a record has arrived.
// - openGuideView shows the guided tour's step 7 while the tour runs ("NewGuideState"); its
//   button ends the tour, selects the first tab and closes the side menu.
class QVNewProfileViewController : public ui::ViewController,
                                   public QVMinePage,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate {
 public:
  static constexpr double kHeaderHeight = 181;
  static constexpr double kFooterHeight = 54;
  static constexpr double kRowHeight = 54;

  QVNewProfileViewController();
  ~QVNewProfileViewController() override;

  const QStringList& titleArr() const { return titleArr_; }
  const QStringList& iconArr() const { return iconArr_; }
  const std::shared_ptr<QVUserModel>& userAccount() const { return userAccount_; }
  std::shared_ptr<ui::TableView> tableView() const { return tableView_.lock(); }
  std::shared_ptr<QVMineTableHeaderView> headerView() const { return headerView_.lock(); }
  std::shared_ptr<QVMineTableFooterView> footerView() const { return footerView_.lock(); }

  void getUserDetail();
  // The header's and footer's clickBlock: the click types of QVMineTableHeaderView and
  // QVMineTableFooterView.
  void headerDidClick(int type);
  void footerDidClick(int type);
  // Presents the modal login and answers true when nobody is signed in; false otherwise.
  bool gotoLoginVC();
  void gotoProfileViewController();

  // Overridden from QVMinePage:
  std::shared_ptr<ui::View> zoomView() override;
  void openGuideView() override;

  // Overridden from ui::ViewController:
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

  // Overridden from ui::TableViewDataSource:
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) override;

  // Overridden from ui::TableViewDelegate:
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;

 private:
  enum class Load { User };

  void setupViews();
  void changeLoginState(const QVLoginStateChange& change);
  void changeImageView();
  void userDetailDidArrive(std::shared_ptr<QVUserModel> result);
  // The row's screen (row 5: the own master page), titled as the row says.
  void openRow(int row);
  // The signed-in user's id and name: the record's, else the stored ones.
  QString ownUserID() const;
  QString ownUserName() const;

  QVScreenKit kit_{this};
  QStringList titleArr_;
  QStringList iconArr_;
  std::shared_ptr<QVUserModel> userAccount_;
  std::shared_ptr<ui::View> zoomView_;
  std::weak_ptr<ui::TableView> tableView_;
  std::weak_ptr<QVMineTableHeaderView> headerView_;
  std::weak_ptr<QVMineTableFooterView> footerView_;
};
