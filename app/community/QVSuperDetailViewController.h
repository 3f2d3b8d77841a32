#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <vector>

#include "app/base/QVViewController.h"
#include "app/community/QVFollowAction.h"
#include "app/core/QVScreenKit.h"
#include "platform/ui/containers/table_view.h"

namespace ui {
class ImageView;
class View;
}  // namespace ui

class QVSuperDetailHeaderView;
struct QVProduct;
struct QVUser;

// The page of one trader (a "master"), opened with his id as text: a header picture with his
// avatar and three figures, a follow pill and a "私信" item for anyone but the signed-in user
// himself, and the products he traded, each opening his orders in it. The bar is clear over
// the picture and turns red as the list scrolls up.
//
// - Both requests (the master, his products) go out at once, again on every sign-in change
//   and when the footer is pulled; only the newest answer of each applies.
// - An id that is not a whole decimal number loads nothing: the figures stay "--".
// - Following and unfollowing ask for sign-in (the modal login), as does "私信".
// - The footer shows after exactly 10 products, hides after 9 or fewer, and stays as it was
//   after more than 10.
class QVSuperDetailViewController : public QVViewController,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate {
 public:
  QVSuperDetailViewController();
  ~QVSuperDetailViewController() override;

  void setUserID(const std::optional<QString>& userID) { userID_ = userID; }
  const std::optional<QString>& userID() const { return userID_; }
  // Kept for the openers that set them; nothing here depends on them.
  void setIsSelf(bool isSelf) { isSelf_ = isSelf; }
  bool isSelf() const { return isSelf_; }
  void setFromFindList(bool fromFindList) { fromFindList_ = fromFindList; }
  bool fromFindList() const { return fromFindList_; }

  const std::shared_ptr<QVUser>& user() const { return user_; }
  const std::vector<std::shared_ptr<QVProduct>>& dataArr() const { return dataArr_; }
  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<ui::ImageView>& topImageView() const { return topImageView_; }
  const std::shared_ptr<QVSuperDetailHeaderView>& headerView() const { return headerView_; }
  const std::shared_ptr<ui::View>& alphaView() const { return alphaView_; }

  void getData();
  // The pill was tapped: follow or unfollow, after sign-in.
  void concern();
  // The "私信" item: the conversation with the master, after sign-in.
  void sendMessage();

  // Overridden from QVViewController:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Overridden from ui::TableViewDataSource:
  int numberOfSectionsInTableView(ui::TableView& tableView) override;
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) override;

  // Overridden from ui::TableViewDelegate:
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;
  double heightForHeaderInSection(ui::TableView& tableView, int section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;

 private:
  enum class Load { Detail, Products };

  void creatTableView();
  void creatTopView();
  void addRefreshView();
  void setNavigationBar();
  void setBarImageColor(const QColor& color);

  void showMaster(std::shared_ptr<QVUser> master);
  void showProducts(std::vector<std::shared_ptr<QVProduct>> products);
  void reloadYieldView();
  void followDidChange(QVUser& user);
  void loadMoreData();
  void loginStateDidChange();
  void changeImageView();
  void openOrders(const std::shared_ptr<QVProduct>& product);

  QVScreenKit kit_{this};
  QVFollowAction follows_{kit_, *this};
  std::optional<QString> userID_;
  std::optional<qint64> masterID_;
  bool isSelf_ = false;
  bool fromFindList_ = false;
  std::shared_ptr<QVUser> user_;
  std::vector<std::shared_ptr<QVProduct>> dataArr_;
  std::shared_ptr<ui::TableView> tableView_;
  std::shared_ptr<ui::ImageView> topImageView_;
  std::shared_ptr<QVSuperDetailHeaderView> headerView_;
  std::shared_ptr<ui::View> alphaView_;
  bool messageItemShown_ = false;
};
