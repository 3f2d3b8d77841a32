/*
 * Sends the product requests: market lists, search, rankings, watchlist, price alerts and chart
 * data. Methods build a parameter set from their arguments, choose whether to send the token, and
 * pass the callbacks on to the GET, POST or DELETE template, whose type argument decides how the
 * answer is read. Requests about the user's own data, such as the watchlist, search history and
 * price alerts, carry authTokenHeaders(); the public lists and charts pass empty headers. No state
 * is kept here, so calls need no particular order.
 */
#include "app/api/QVProductTool.h"

#include "app/api/QVCurrency.h"
#include "app/api/QVPrice.h"
#include "app/api/QVProducts.h"
#include "app/api/QVRequestParams.h"
#include "app/api/SubscribePrice.h"
#include "app/core/QVBaseTool+Requests.h"

using QVRequestParams::setIfPresent;
using QVRequestParams::setPaging;

namespace {

// Builds the path of a single product, which callers may extend: id 42 gives
// "/api/v2/products/42", and productsOnline adds "/online" to it. The id is written as plain
// digits without group separators.
QString productPath(qint64 productID) {
  return QStringLiteral("/api/v2/products/%1").arg(productID);
}

// Any type is accepted, since everything but 1 falls into the second branch: 1 gives "asc", while
// 0, 2 or -1 give "desc". The order is therefore sent with every ranking request.
net::Params rankingParameters(qint64 type) {
  return {{QStringLiteral("order"), type == 1 ? QStringLiteral("asc") : QStringLiteral("desc")}};
}

// Shared by both chart requests, which use the same address and differ in mode and in the type the
// answer is read into. The mode is passed on unchecked, so matching it to the right method is up
// to the caller.
net::Params chartParameters(const std::optional<QString>& code,
                            const std::optional<QString>& mode) {
  net::Params parameters;
  setIfPresent(parameters, QStringLiteral("code"), code);
  setIfPresent(parameters, QStringLiteral("mode"), mode);
  return parameters;
}

}  // namespace

void QVProductTool::productsWithSubCategory(std::optional<qint64> sub_category,
                                            std::optional<qint64> page,
                                            std::optional<qint64> per_page,
                                            std::optional<qint64> offset,
                                            Success<QVProducts> success, Failure failure,
                                            Completion completion) {
  net::Params parameters;
  // The market filter is a top-level parameter here, unlike in the search, where it sits inside
  // "q" under the name sub_category_eq. Sub-category 0 is a real market (US stocks), so
  // std::nullopt is the way to leave the filter out.
  setIfPresent(parameters, QStringLiteral("sub_category"), sub_category);
  setPaging(parameters, page, per_page, offset);
  GET<QVProducts>(QStringLiteral("/api/v2/products"), {}, parameters, std::move(success),
                  std::move(failure), std::move(completion));
}

void QVProductTool::productSearchWithKeyWord(
    const std::optional<QString>& keyWord, std::optional<qint64> sub_category_eq,
    std::optional<qint64> page, std::optional<qint64> per_page, std::optional<qint64> offset,
    Success<QVProducts> success, Failure failure, Completion completion) {
  // Two sets are built because the filters and the paging sit at different levels. Searching
  // "gold" among commodities gives a "q" holding name_or_symbol_or_en_name_cont = "gold" and
  // sub_category_eq = 5, while the paging values stay beside "q" at the top level.
  net::Params query;
  setIfPresent(query, QStringLiteral("name_or_symbol_or_en_name_cont"), keyWord);
  setIfPresent(query, QStringLiteral("sub_category_eq"), sub_category_eq);
  net::Params parameters;
  setPaging(parameters, page, per_page, offset);
  // Inserted after both filters have been set, so that "q" holds them. The key is added even when
  // neither filter was given.
  parameters.insert(QStringLiteral("q"), query);
  GET<QVProducts>(QStringLiteral("/api/v2/products/search"), authTokenHeaders(), parameters,
                  std::move(success), std::move(failure), std::move(completion));
}

void QVProductTool::productsHotWithLimit(std::optional<qint64> limit, Success<QVProducts> success,
                                         Failure failure, Completion completion) {
  net::Params parameters;
  setIfPresent(parameters, QStringLiteral("limit"), limit);
  GET<QVProducts>(QStringLiteral("/api/v2/products/hot"), {}, parameters, std::move(success),
                  std::move(failure), std::move(completion));
}

void QVProductTool::productsRankingListWithType(qint64 type, Success<QVProducts> success,
                                                Failure failure, Completion completion) {
  GET<QVProducts>(QStringLiteral("/api/v2/products/ranging_list"), {}, rankingParameters(type),
                  std::move(success), std::move(failure), std::move(completion));
}

void QVProductTool::getRankingProductsWithType(qint64 type, Success<QVProducts> success,
                                               Failure failure, Completion completion) {
  // Forwards to productsRankingListWithType without changes, so both names send the same request,
  // and a change to the type rule in rankingParameters reaches callers of either.
  productsRankingListWithType(type, std::move(success), std::move(failure), std::move(completion));
}

void QVProductTool::productsCurrencyWithSuccess(Success<QVCurrency> success, Failure failure,
                                                Completion completion) {
  GET<QVCurrency>(QStringLiteral("/api/v2/products/currency"), {}, {}, std::move(success),
                  std::move(failure), std::move(completion));
}

void QVProductTool::productLikesWithPage(std::optional<qint64> page, std::optional<qint64> per_page,
                                         std::optional<qint64> offset, Success<QVProducts> success,
                                         Failure failure, Completion completion) {
  net::Params parameters;
  setPaging(parameters, page, per_page, offset);
  GET<QVProducts>(QStringLiteral("/api/v2/products/likes"), authTokenHeaders(), parameters,
                  std::move(success), std::move(failure), std::move(completion));
}

void QVProductTool::productsSearchHistoryWithSuccess(Success<QVProducts> success, Failure failure,
                                                     Completion completion) {
  GET<QVProducts>(QStringLiteral("/api/v2/products/search_history"), authTokenHeaders(), {},
                  std::move(success), std::move(failure), std::move(completion));
}

void QVProductTool::productsclearSearch(Success<QVModel> success, Failure failure,
                                        Completion completion) {
  DELETE<QVModel>(QStringLiteral("/api/v2/products/clear_search"), authTokenHeaders(), {},
                  std::move(success), std::move(failure), std::move(completion));
}

void QVProductTool::productsOnline(qint64 productID, Success<QVModel> success, Failure failure,
                                   Completion completion) {
  // The first pair of empty braces is the headers and the second the parameters: the ping sends no
  // token, and the product is identified by the path alone.
  POST<QVModel>(productPath(productID) + QStringLiteral("/online"), {}, {}, std::move(success),
                std::move(failure), std::move(completion));
}

void QVProductTool::productsHeadWithSuccess(Success<QVProducts> success, Failure failure,
                                            Completion completion) {
  GET<QVProducts>(QStringLiteral("/api/v2/products/head"), {}, {}, std::move(success),
                  std::move(failure), std::move(completion));
}

void QVProductTool::productsStatusWithSymbol(const std::optional<QString>& symbol,
                                             Success<QVProductModel> success, Failure failure,
                                             Completion completion) {
  net::Params parameters;
  setIfPresent(parameters, QStringLiteral("symbol"), symbol);
  // Looks the product up by symbol and needs no token. The answer wraps a single product, as in
  // productsWithId, so the result is read through the product pointer of QVProductModel.
  GET<QVProductModel>(QStringLiteral("/api/v2/products/status"), {}, parameters, std::move(success),
                      std::move(failure), std::move(completion));
}

void QVProductTool::productsRecommendWithSuccess(Success<QVProducts> success, Failure failure,
                                                 Completion completion) {
  GET<QVProducts>(QStringLiteral("/api/v2/products/recommend"), {}, {}, std::move(success),
                  std::move(failure), std::move(completion));
}

void QVProductTool::productsWithId(qint64 productID, Success<QVProductModel> success,
                                   Failure failure, Completion completion) {
  // Sends the token although a product is public data, because fields such as like and subscribe
  // describe the signed-in user's relation to it.
  GET<QVProductModel>(productPath(productID), authTokenHeaders(), {}, std::move(success),
                      std::move(failure), std::move(completion));
}

void QVProductTool::getSubscribePricesWithProductID(const std::optional<QString>& productID,
                                                    Success<SubscribePrices> success,
                                                    Failure failure, Completion completion) {
  net::Params parameters;
  // The product id is text here, whereas the other methods take it as a number, so a caller
  // holding a QVProduct has to convert its id first.
  setIfPresent(parameters, QStringLiteral("product_id"), productID);
  GET<SubscribePrices>(QStringLiteral("/api/v2/subscribe_prices"), authTokenHeaders(), parameters,
                       std::move(success), std::move(failure), std::move(completion));
}

void QVProductTool::addOrUpdateSubscribePricesWithParamDic(const net::Params& parameters,
                                                           Success<QVModel> success,
                                                           Failure failure, Completion completion) {
  // One request serves both creating and updating an alert. Nothing is added to or checked in the
  // dictionary, so the caller supplies all the keys the server expects.
  POST<QVModel>(QStringLiteral("/api/v2/subscribe_prices/create_or_update"), authTokenHeaders(),
                parameters, std::move(success), std::move(failure), std::move(completion));
}

void QVProductTool::productsLikedSortWithID(std::optional<qint64> productID,
                                            std::optional<qint64> position,
                                            Success<QVModel> success, Failure failure,
                                            Completion completion) {
  // Moves one product per call instead of sending the whole list: id 42 with position 0 puts
  // product 42 at the top. Since 0 is a meaningful position, an unset position must be
  // std::nullopt and not 0.
  net::Params parameters;
  setIfPresent(parameters, QStringLiteral("id"), productID);
  setIfPresent(parameters, QStringLiteral("position"), position);
  POST<QVModel>(QStringLiteral("/api/v2/products/liked_sort"), authTokenHeaders(), parameters,
                std::move(success), std::move(failure), std::move(completion));
}

void QVProductTool::productsMinAndFiveDataWithCode(const std::optional<QString>& code,
                                                   const std::optional<QString>& mode,
                                                   Success<QVLineData> success, Failure failure,
                                                   Completion completion) {
  // QVLineData expects "message" to be an object holding the points along with the dates and
  // trading hours. A day, week or month mode belongs to the other chart method, whose type expects
  // a list there.
  GET<QVLineData>(QStringLiteral("/api/v2/products/chart"), {}, chartParameters(code, mode),
                  std::move(success), std::move(failure), std::move(completion));
}

void QVProductTool::productsDayAndWeekAndMonthDataWithCode(const std::optional<QString>& code,
                                                           const std::optional<QString>& mode,
                                                           Success<QVBarData> success,
                                                           Failure failure, Completion completion) {
  // Same address as the minute charts, but QVBarData reads "message" directly as a list of
  // candles. For example, "1week" belongs here and "5days" does not. The chartType of the result
  // is left for the chart screen to set.
  GET<QVBarData>(QStringLiteral("/api/v2/products/chart"), {}, chartParameters(code, mode),
                 std::move(success), std::move(failure), std::move(completion));
}
