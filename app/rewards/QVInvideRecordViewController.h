#pragma once

#include <memory>
#include <vector>

#include "app/base/QVViewController.h"
#include "app/core/QVPagedList.h"
#include "app/core/QVScreenKit.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/controllers/alert_view.h"

class QVInvideBottomView;
class QVShareViewController;
struct InvideRules;
struct QVInvide;
struct QVInvides;
struct QVUserModel;

// The invitation records "邀请记录": the banner row, the bonus summary, the invited users three
// to a request, their footer ("查看更多" / "已无更多"), the invitation rules, and over the bottom
// the contact bar with the hot line and the customer-service chat; the bar gets out of the way
// while the content moves up. The rules are read and the summary and the first invitees asked
// for once per page, when it loads. "查看更多" asks for the next page only when no page is on its
// way, and a page that failed is asked for again by the next tap; a page of 2 or fewer users is
// the last. With nobody invited the users' section turns to its empty row and the footer
// encourages instead. The share button (bar, banner, footer) opens the share overlay.
class QVInvideRecordViewController : public QVViewController,
                                     public ui::TableViewDataSource,
                                     public ui::TableViewDelegate,
                                     public ui::AlertViewDelegate {
 public:
  enum Section {
    kBanner,
    kSummary,
    kUsersTitle,
    kUsers,
    kUsersFooter,
    kRulesTitle,
    kRules,
    kSectionCount
  };
  static constexpr qint64 kPerPage = 3;
  static constexpr int kHotLineAlertTag = 1000;

  QVInvideRecordViewController();
  ~QVInvideRecordViewController() override;

  void getInvideAccount();
  void getInvidedUserList();
  void moreInvidedUsers();
  void shareInvideView();
  void showHotLine();
  void openCustomerChat();

  std::shared_ptr<ui::TableView> tableView() const { return tableView_.lock(); }
  std::shared_ptr<QVInvideBottomView> bottomView() const { return bottomView_.lock(); }
  const std::shared_ptr<InvideRules>& invideRules() const { return invideRules_; }
  const std::shared_ptr<QVUserModel>& userModel() const { return userModel_; }
  const std::vector<std::shared_ptr<QVInvide>>& invides() const { return invides_; }
  bool isNotMore() const { return isNotMore_; }
  bool isNotUsers() const { return isNotUsers_; }
  bool isContactBarShown() const { return contactBarShown_; }
  const std::shared_ptr<ui::AlertView>& alertView() const { return alertView_; }

  // Overridden from QVViewController:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // Overridden from ui::TableViewDataSource:
  int numberOfSectionsInTableView(ui::TableView& tableView) override;
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) override;

  // Overridden from ui::TableViewDelegate:
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;
  double heightForHeaderInSection(ui::TableView& tableView, int section) override;
  double heightForFooterInSection(ui::TableView& tableView, int section) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;

  // Overridden from ui::AlertViewDelegate:
  void alertViewClickedButtonAtIndex(ui::AlertView& alert, int buttonIndex) override;

 private:
  enum class Load { Summary, Invitees };

  void loadRules();
  void buildTable();
  void addContactBar();
  void placeContactBar(bool shown);
  void showSummary(std::shared_ptr<QVUserModel> summary);
  void showInvitees(const QVInvides& page);
  void reloadSections(const std::vector<int>& sections);
  int ruleCount() const;

  QVScreenKit kit_{this};
  QVPagedList<QVInvides> pages_;
  std::shared_ptr<InvideRules> invideRules_;
  std::shared_ptr<QVUserModel> userModel_;
  std::vector<std::shared_ptr<QVInvide>> invides_;
  bool isNotMore_ = false;
  bool isNotUsers_ = false;
  bool contactBarShown_ = true;
  double oldOffsetY_ = 0;
  std::shared_ptr<ui::AlertView> alertView_;
  std::weak_ptr<ui::TableView> tableView_;
  std::weak_ptr<QVInvideBottomView> bottomView_;
};
