#pragma once

#include <QDateTime>
#include <QSizeF>
#include <QString>
#include <boost/json.hpp>
#include <memory>
#include <string>
#include <vector>

#include "app/base/QVScreenNames.h"
#include "platform/runtime/clock.h"
#include "platform/ui/containers/table_view.h"
#include "tests/support/app/app_harness.h"
#include "tools/broker/answer.h"

namespace messagestest {

using apptest::RecordingScreen;

// The cell of `row` (section 0) as `Cell`, after scrolling it into view.
template <class Cell>
std::shared_ptr<Cell> cellAt(ui::TestDriver& driver, ui::TableView& table, int row) {
  table.scrollToRowAtIndexPath(ui::IndexPath{0, row}, ui::TableViewScrollPosition::None, false);
  driver.runUntilIdle();
  return std::dynamic_pointer_cast<Cell>(table.cellForRowAtIndexPath(ui::IndexPath{0, row}));
}

// The wall time of the messages' tests: 2026-12-17 12:00 in Beijing, the morning after the
// demo's messages and notices.
inline QDateTime testNow() {
  return QDateTime(QDate(2026, 12, 17), QTime(4, 0), Qt::UTC);
}

// A server time stamp `seconds` before now (the test's clock).
inline std::string stampBefore(qint64 seconds) {
  return rt::clock()
      .wallTime()
      .toUTC()
      .addSecs(-seconds)
      .toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss+0000"))
      .toStdString();
}

// The app of the messages' tests (apptest::AppHarness) at testNow(), with recording screens for
// the product detail, the master page and the login.
class MessagesApp : public apptest::AppHarness {
 public:
  explicit MessagesApp(QSizeF size = apptest::kPhoneScreen) : AppHarness(size) {
    for (const QString& name :
         {QVScreenNames::kMarketDetialViewController, QVScreenNames::kSuperDetailViewController,
          QVScreenNames::kLoginViewController})
      record(name);
    setClocks(testNow());
  }
  ~MessagesApp() override { settle(); }

  template <class Cell>
  std::shared_ptr<Cell> cellAt(ui::TableView& table, int row) {
    return messagestest::cellAt<Cell>(driver, table, row);
  }
};

// {key: [items...]} with the paging headers when `page` is given.
inline broker::Answer listAnswer(const char* key, const std::vector<boost::json::object>& items,
                                 int page = 0, int totalPages = 0) {
  boost::json::array list;
  for (const auto& item : items)
    list.push_back(item);
  broker::Answer answer = broker::Answer::json(200, boost::json::object{{key, list}});
  if (page > 0)
    answer.withHeader("x-page", std::to_string(page))
        .withHeader("x-total-pages", std::to_string(totalPages));
  return answer;
}

inline boost::json::object user(long long id, const char* name) {
  return {{"id", id}, {"name", name}};
}

}  // namespace messagestest
