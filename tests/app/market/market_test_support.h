#pragma once

#include <QSizeF>
#include <QString>
#include <boost/json.hpp>
#include <string>
#include <vector>

#include "app/base/QVScreenNames.h"
#include "tests/support/app/app_harness.h"
#include "tests/support/app/product_record.h"
#include "tools/broker/answer.h"

namespace markettest {

using apptest::product;
using apptest::RecordingScreen;

// The app of the market screens' tests (apptest::AppHarness), with recording screens for the
// product detail and the login.
class MarketApp : public apptest::AppHarness {
 public:
  explicit MarketApp(QSizeF size = apptest::kPhoneScreen) : AppHarness(size) {
    for (const QString& name :
         {QVScreenNames::kMarketDetialViewController, QVScreenNames::kLoginViewController})
      record(name);
  }
  ~MarketApp() override { settle(); }
};

// A page of products as the broker answers a list: {"products": [...]} with paging headers.
inline broker::Answer productPage(const std::vector<boost::json::object>& products, int page,
                                  int totalPages) {
  boost::json::array list;
  for (const auto& product : products)
    list.push_back(product);
  return broker::Answer::json(200, boost::json::object{{"products", list}})
      .withHeader("x-page", std::to_string(page))
      .withHeader("x-total-pages", std::to_string(totalPages));
}

}  // namespace markettest
