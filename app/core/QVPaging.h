#pragma once

#include <QtGlobal>
#include <optional>

#include "platform/net/types.h"

// The paging rule of the app's lists: pages are asked for with "page" (from 1), "per_page" (20
// unless a list says otherwise) and "offset" (0). How a list learns that no more pages remain is
// its own:
// - ByHeaders: each answer's "x-page" and "x-total-pages" headers tell which page arrived and
//   how many there are, and more pages remain while the first is below the second (a header
//   that is missing reads 0);
// - OnShortPage: the headers are not read; a page with fewer entries than "per_page" is the
//   last, a full one asks for more.
// Only a page that loaded moves the paging on, so a page that failed is the one asked for next
// time.
class QVPaging {
 public:
  enum class End { ByHeaders, OnShortPage };

  struct Page {
    qint64 page;
    qint64 per_page;
    qint64 offset;
  };

  explicit QVPaging(qint64 perPage = 20, End end = End::ByHeaders) : perPage_(perPage), end_(end) {}

  Page first() const { return {1, perPage_, 0}; }
  // The page after the last one loaded; nothing before the first page loaded or after the last.
  std::optional<Page> next() const;
  bool hasMore() const { return loadedPage_ < totalPages_; }
  // The last page that loaded and the number of pages known (0 before any): by the headers
  // ("x-page" and "x-total-pages", a missing one read 0), or on a short page that page and one
  // more after a full one.
  qint64 loadedPage() const { return loadedPage_; }
  qint64 totalPages() const { return totalPages_; }

  // A page arrived: `asked` as it was asked for, with its answer's headers and the number of
  // entries it held.
  void loaded(const Page& asked, const net::HeaderFields& headers, qint64 entries);

 private:
  qint64 perPage_;
  End end_;
  qint64 loadedPage_ = 0;
  qint64 totalPages_ = 0;
};
