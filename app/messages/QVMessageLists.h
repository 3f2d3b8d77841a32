#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "platform/ui/containers/table_view.h"

namespace ui {
class Label;
class ViewController;
}  // namespace ui

// What the message lists share: the trade messages, the system notices, the conversations and
// the price-alert notices.
namespace QVMessageLists {

struct Views {
  std::shared_ptr<ui::TableView> table;
  std::shared_ptr<ui::Label> noData;
};

// Sets the list's screen up: the view "#eeeeee"; a plain table with `source` as data source and
// delegate, clear, without separators below the last row, rows of 79 points, on the whole view;
// the empty text (`emptyText`, centred, system grey, 200 × 44) centred over it, hidden.
Views build(ui::ViewController& screen, std::shared_ptr<ui::TableViewDataSource> source,
            std::shared_ptr<ui::TableViewDelegate> delegate, const QString& emptyText);

// Shows or hides the table and the empty text: the empty text shows exactly while the table
// does not.
void showEmpty(const Views& views, bool empty);
// Shows or hides the table's load-more footer.
void setFooterShown(ui::TableView& table, bool shown);

// A page of a list paged by "page" (the system notices, the conversations): page 1 (`first`)
// replaces the rows. A page with rows is appended and shows the load-more footer when it holds
// 10 or more rows and more pages remain (`hasMore`), else hides it. An empty page hides the
// footer and keeps the rows; when none are held the empty text shows instead of the table.
template <class Row>
void showPage(std::vector<std::shared_ptr<Row>>& rows, std::vector<std::shared_ptr<Row>> page,
              bool first, bool hasMore, const Views& views) {
  if (first) rows.clear();
  const bool any = !page.empty();
  setFooterShown(*views.table, any && page.size() >= 10 && hasMore);
  rows.insert(rows.end(), std::make_move_iterator(page.begin()),
              std::make_move_iterator(page.end()));
  if (any || rows.empty()) showEmpty(views, rows.empty());
  views.table->reloadData();
}

}  // namespace QVMessageLists
