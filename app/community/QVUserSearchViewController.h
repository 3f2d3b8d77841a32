#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "app/base/QVViewController.h"
#include "app/community/QVFollowAction.h"
#include "app/core/QVScreenKit.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/text/search_bar.h"

struct QVUser;

// The user search: a search bar as the bar's title, with the keyboard up at once, finding users
// by their exact name, at most 10.
//
// - The keyboard's search key and the bar's "搜索" button search for the text exactly as typed;
//   a text of ASCII spaces only empties the results and sends nothing, as does deleting the
//   text down to spaces. Only the newest search's answer applies.
// - No user of that name: "请输入精确的用户名!".
// - A row opens the user's master page. Its button follows (after sign-in) or unfollows
//   (without); the answer restyles the row that shows that user then, if any.
// - Scrolling the results and leaving the screen put the keyboard down.
class QVUserSearchViewController : public QVViewController,
                                   public ui::SearchBarDelegate,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate {
 public:
  QVUserSearchViewController();
  ~QVUserSearchViewController() override;

  const std::shared_ptr<ui::SearchBar>& searchBar() const { return searchBar_; }
  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
  const std::vector<std::shared_ptr<QVUser>>& resultArray() const { return resultArray_; }

  void searchUserWithKey(const QString& key);
  void getDataWithKeyword(const QString& keyword);
  void followMasterWithUserID(const std::shared_ptr<QVUser>& user);
  void unfollowMasterWithUserID(const std::shared_ptr<QVUser>& user);

  // Overridden from QVViewController:
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Overridden from ui::SearchBarDelegate:
  void searchBarTextDidBeginEditing(ui::SearchBar& bar) override;
  void searchBarTextDidChange(ui::SearchBar& bar, const QString& searchText) override;
  void searchBarSearchButtonClicked(ui::SearchBar& bar) override;
  void searchBarCancelButtonClicked(ui::SearchBar& bar) override;

  // Overridden from ui::TableViewDataSource:
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) override;

  // Overridden from ui::TableViewDelegate:
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;

 private:
  enum class Load { Search };

  void addSearchBar();
  void addTableView();
  void emptyResults();
  void followDidChange(QVUser& user);

  QVScreenKit kit_{this};
  QVFollowAction follows_{kit_, *this};
  std::shared_ptr<ui::SearchBar> searchBar_;
  std::shared_ptr<ui::TableView> tableView_;
  std::vector<std::shared_ptr<QVUser>> resultArray_;
  bool keyboardShown_ = false;
};
