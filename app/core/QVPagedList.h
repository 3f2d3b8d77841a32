#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "app/core/QVBaseTool.h"
#include "app/core/QVPaging.h"
#include "app/core/QVScreenKit.h"

// One paged list of a screen, loaded through the screen's kit by the paging rule of QVPaging:
//
//   QVPagedList<QVProducts> products_{kit_, Load::Products,
//       [](qint64 page, qint64 perPage, qint64 offset, auto success, auto failure, auto done) {
//         QVProductTool::productsWithSubCategory(4, page, perPage, offset, success, failure,
//                                                done);
//       }};
//   products_.onPage([this](std::shared_ptr<QVProducts> page, bool first) { ... });
//   products_.reload();      // pull-down, appearing
//   products_.loadMore();    // the footer
//
// - reload() asks for page 1; a page still on its way is dropped (its answer runs nothing).
// - loadMore() asks for the page after the last one that loaded, and does nothing while a page
//   is loading or when no more remain. A page that failed is asked for again by the next call.
// - A page counts only when it arrives as a record: onPage runs with it, `first` for page 1
//   (the list starts again), and the paging moves on by its headers.
// - onSettled runs once each page request is over, whatever the outcome (stop the spinner).
// - A list whose answers carry no paging headers is given `entries`, which counts a page's
//   entries: it then ends on a page shorter than per_page (QVPaging::End::OnShortPage).
// The list lives in the screen that holds the kit; its handlers run only while that screen does.
template <class Page>
class QVPagedList {
 public:
  using Fetch = std::function<void(qint64 page, qint64 per_page, qint64 offset,
                                   QVBaseTool::Success<Page> success, QVBaseTool::Failure failure,
                                   QVBaseTool::Completion completion)>;
  using Entries = std::function<qint64(const Page& page)>;

  template <QVRequestKind Kind>
  QVPagedList(QVScreenKit& kit, Kind kind, Fetch fetch, qint64 perPage = 20,
              Entries entries = nullptr)
      : kit_(kit),
        kind_(static_cast<long long>(kind)),
        fetch_(std::move(fetch)),
        entries_(std::move(entries)),
        paging_(perPage, entries_ ? QVPaging::End::OnShortPage : QVPaging::End::ByHeaders) {}
  QVPagedList(const QVPagedList&) = delete;
  QVPagedList& operator=(const QVPagedList&) = delete;

  void onPage(std::function<void(std::shared_ptr<Page> page, bool first)> handler) {
    onPage_ = std::move(handler);
  }
  // Hears the failures of page requests (the tool's failure block).
  void onFailure(QVBaseTool::Failure handler) { onFailure_ = std::move(handler); }
  void onSettled(std::function<void()> handler) { onSettled_ = std::move(handler); }

  void reload() { load(paging_.first(), true); }
  bool loadMore() {
    const auto next = paging_.next();
    if (loading_ || !next) return false;
    load(*next, false);
    return true;
  }

  bool hasMore() const { return paging_.hasMore(); }
  // Where the paging stands: the headers of the last page that loaded.
  const QVPaging& paging() const { return paging_; }
  bool isLoading() const { return loading_; }

 private:
  void load(const QVPaging::Page& page, bool first) {
    loading_ = true;
    kit_.request(kind_)
        .finally([this] {
          loading_ = false;
          if (onSettled_) onSettled_();
        })
        .send(
            fetch_, page.page, page.per_page, page.offset,
            [this, page, first](int, const net::HeaderFields& headers,
                                std::shared_ptr<Page> model) {
              if (!model) return;
              paging_.loaded(page, headers, entries_ ? entries_(*model) : 0);
              if (onPage_) onPage_(std::move(model), first);
            },
            [this](int status, const net::HeaderFields* headers, std::shared_ptr<QVError> error,
                   const net::Error& transportError) {
              if (onFailure_) onFailure_(status, headers, std::move(error), transportError);
            },
            nullptr);
  }

  QVScreenKit& kit_;
  long long kind_;
  Fetch fetch_;
  Entries entries_;
  QVPaging paging_;
  bool loading_ = false;
  std::function<void(std::shared_ptr<Page>, bool)> onPage_;
  QVBaseTool::Failure onFailure_;
  std::function<void()> onSettled_;
};
