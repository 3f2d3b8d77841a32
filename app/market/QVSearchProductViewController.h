#pragma once

#include <memory>

#include "app/core/QVPaging.h"
#include "app/core/QVScreenKit.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/text/search_bar.h"
#include "platform/ui/views/view_controller.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

struct QVProduct;
struct QVProducts;
class QVRecommendView;

// Product search, presented modally in its own navigation stack without bar: a red top bar
// with the back arrow (closes the whole stack), the search field and "取消"; under it the hot
// recommendations (three tiles a row) and, over them once the field is used, the history list
// or the result list.
//
// - Beginning to edit shows the lists' container (and asks for the history when signed in and
//   the field is empty); every change of the text asks for result page 1 of the text exactly as
//   typed, or for the history when it is empty; the search key asks for page 1 too. Only the
//   answer to the latest history-or-search request is applied, and every answer stops the
//   footer.
// - The result list loads further pages by the paging headers, with the text in the field at
//   that moment, never past the last page.
// - A row's button adds or removes the product (the login instead while signed out, shown
//   above this screen), flips its `like`, shows "添加成功" / "删除成功" and posts the watchlist
//   notification; failures show the status's text.
// - Rows and tiles open "QVMarketDetialViewController" (the screen table) on this stack.
class QVSearchProductViewController : public ui::ViewController,
                                      public ui::SearchBarDelegate,
                                      public ui::TableViewDataSource,
                                      public ui::TableViewDelegate {
 public:
  QVSearchProductViewController();
  ~QVSearchProductViewController() override;

  const std::shared_ptr<ui::Button>& cancleButton() const { return cancleButton_; }
  const std::shared_ptr<ui::SearchBar>& searchBar() const { return searchBar_; }
  const std::shared_ptr<ui::ScrollView>& recommonView() const { return recommonView_; }
  const std::shared_ptr<ui::View>& resultView() const { return resultView_; }
  const std::shared_ptr<ui::TableView>& historyView() const { return historyView_; }
  // "暂无数据" over the result table while a search found nothing.
  const std::shared_ptr<ui::Label>& emptyLabel() const { return emptyLabel_; }
  const std::shared_ptr<ui::TableView>& searchView() const { return searchView_; }
  const std::shared_ptr<QVProducts>& historyModel() const { return historyModel_; }
  const std::shared_ptr<QVProducts>& searchModel() const { return searchModel_; }

  void dismiss();
  void cancle();
  void search();
  void searchMore();
  void loadHistory();

  // Overridden from ui::ViewController:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Overridden from ui::SearchBarDelegate:
  void searchBarTextDidBeginEditing(ui::SearchBar& bar) override;
  void searchBarTextDidChange(ui::SearchBar& bar, const QString& searchText) override;
  void searchBarSearchButtonClicked(ui::SearchBar& bar) override;

  // Overridden from ui::TableViewDataSource:
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) override;

  // Overridden from ui::TableViewDelegate:
  double heightForHeaderInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, int section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;

 private:
  enum class Load { Recommendations, Lists };

  void setupNavi();
  void setupRecommonView();
  void setupTabelViews();
  void loadRecommons();
  void loadRecommondViews();
  void showHistory(std::shared_ptr<QVProducts> history);
  void showResults(std::shared_ptr<QVProducts> page, const QVPaging::Page& asked,
                   const net::HeaderFields& headers, bool first);
  void clearHistory();
  void recommendViewDidClick(QVRecommendView& tile);
  void addStockWithProduct(const std::shared_ptr<QVProduct>& product);
  void deleteStockWithProduct(const std::shared_ptr<QVProduct>& product);
  void changeLike(const std::shared_ptr<QVProduct>& product, bool add);
  void openProduct(const std::shared_ptr<QVProduct>& product);
  void endFooterRefreshing();
  void updateEmptyLabel();
  const std::shared_ptr<QVProducts>& modelOf(const ui::TableView& tableView) const;

  QVScreenKit kit_{this};
  std::shared_ptr<ui::Button> cancleButton_;
  std::shared_ptr<ui::SearchBar> searchBar_;
  std::shared_ptr<ui::ScrollView> recommonView_;
  std::shared_ptr<ui::View> resultView_;
  std::shared_ptr<ui::TableView> historyView_;
  std::shared_ptr<ui::TableView> searchView_;
  std::shared_ptr<ui::Label> emptyLabel_;
  std::shared_ptr<QVProducts> recommons_;
  std::shared_ptr<QVProducts> historyModel_;
  std::shared_ptr<QVProducts> searchModel_;
  QVPaging paging_;
  // A history or search request is on its way.
  bool listsLoading_ = false;
};
