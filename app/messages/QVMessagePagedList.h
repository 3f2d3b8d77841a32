#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "app/core/QVBind.h"
#include "app/core/QVPagedList.h"
#include "app/core/QVScreenKit.h"
#include "app/core/widgets/QVRefreshControls.h"
#include "app/messages/QVMessageLists.h"
#include "platform/ui/containers/refresh_footer.h"
#include "platform/ui/containers/refresh_header.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/views/view_controller.h"

// The screens of a message list paged by "page" (the system notices, the conversations): rows
// of `Row` from the `Page` records, twenty to a page.
//
// - The list loads when the view loads and on reloadView (pull-down, the notification-centre
//   pager; a reload already under way is that reload).
// - Pages follow QVPagedList: page 2 only once page 1 loaded, a failed page asked for again, a
//   page on its way dropped by a pull-down. Each page is shown by QVMessageLists::showPage.
// - A failed page shows `showErrorCode(status)`; both refresh controls end on every outcome.
template <class Page, class Row>
class QVMessagePagedList : public ui::ViewController,
                           public ui::TableViewDataSource,
                           public ui::TableViewDelegate {
 public:
  using Fetch = typename QVPagedList<Page>::Fetch;

  void reloadView() {
    if (!views_.table) return;
    const auto header = ui::refreshHeader(*views_.table);
    if (!header)
      loadNewData();
    else if (!header->isRefreshing())
      header->beginRefreshing();  // runs loadNewData
  }
  void loadNewData() { list_.reload(); }
  void loadMoreData() {
    if (list_.loadMore()) return;
    if (const auto footer = ui::refreshFooter(*views_.table)) footer->endRefreshing();
  }

  std::shared_ptr<ui::TableView> tableView() const { return views_.table; }
  std::shared_ptr<ui::Label> noDataLabel() const { return views_.noData; }

  // Overridden from ui::ViewController:
  void viewDidLoad() override {
    ui::ViewController::viewDidLoad();
    const auto self = std::dynamic_pointer_cast<QVMessagePagedList>(shared_from_this());
    views_ = QVMessageLists::build(*this, self, self, emptyText_);
    ui::setRefreshHeader(*views_.table, QVRefreshControls::header(
                                            QVBind::block(this, &QVMessagePagedList::loadNewData)));
    ui::setRefreshFooter(*views_.table, QVRefreshControls::footer(QVBind::block(
                                            this, &QVMessagePagedList::loadMoreData)));
    reloadView();
  }

  // Overridden from ui::TableViewDataSource:
  int numberOfRowsInSection(ui::TableView&, int) override { return static_cast<int>(rows_.size()); }

 protected:
  QVMessagePagedList(Fetch fetch, std::vector<std::shared_ptr<Row>> Page::*rowsOfPage,
                     void (*showErrorCode)(int), QString emptyText)
      : list_(kit_, Load::Pages, std::move(fetch)), emptyText_(std::move(emptyText)) {
    list_.onPage([this, rowsOfPage](std::shared_ptr<Page> page, bool first) {
      QVMessageLists::showPage(rows_, std::move((*page).*rowsOfPage), first, list_.hasMore(),
                               views_);
      pageDidShow();
    });
    list_.onFailure([showErrorCode](int status, const net::HeaderFields*, std::shared_ptr<QVError>,
                                    const net::Error&) { showErrorCode(status); });
    list_.onSettled([this] {
      if (views_.table) QVRefreshControls::endRefreshing(*views_.table);
    });
  }

  // The row at `row`, or null.
  std::shared_ptr<Row> rowAt(int row) const {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return nullptr;
    return rows_[static_cast<std::size_t>(row)];
  }
  // A page was shown.
  virtual void pageDidShow() {}

  QVScreenKit kit_{this};
  std::vector<std::shared_ptr<Row>> rows_;
  QVMessageLists::Views views_;

 private:
  enum class Load { Pages };

  QVPagedList<Page> list_;
  QString emptyText_;
};
