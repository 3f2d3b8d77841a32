/*
 * Decides which page a list asks for next, from the last answer's headers or from how full the
 * page was. Both modes reduce to comparing loadedPage_ with totalPages_.
 */
#include "app/core/QVPaging.h"

namespace {

qint64 headerNumber(const net::HeaderFields& headers, const QString& name) {
  const auto text = net::headerValue(headers, name);
  if (!text) return 0;
  bool ok = false;
  const qint64 value = text->trimmed().toLongLong(&ok);
  return ok ? value : 0;
}

}  // namespace

std::optional<QVPaging::Page> QVPaging::next() const {
  if (!hasMore()) return std::nullopt;
  return Page{qMax<qint64>(loadedPage_, 0) + 1, perPage_, 0};
}

void QVPaging::loaded(const Page& asked, const net::HeaderFields& headers, qint64 entries) {
  switch (end_) {
    case End::ByHeaders:
      loadedPage_ = headerNumber(headers, QStringLiteral("x-page"));
      totalPages_ = headerNumber(headers, QStringLiteral("x-total-pages"));
      return;
    case End::OnShortPage:
      loadedPage_ = asked.page;
      // With 20 per page, 20 entries on page 3 make the total 4; 19 make it 3 and end the list.
      totalPages_ = entries < asked.per_page ? asked.page : asked.page + 1;
      return;
  }
}
