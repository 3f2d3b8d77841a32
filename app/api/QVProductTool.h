#pragma once

#include <QString>
#include <optional>

#include "app/core/QVBaseTool.h"

struct QVModel;
struct QVProducts;
struct QVProductModel;
struct QVCurrency;
struct SubscribePrices;
struct QVLineData;
struct QVBarData;

// Everything the broker offers about products. A value the caller leaves out is not sent.
class QVProductTool : public QVBaseTool {
 public:
  // One page of a market list (sub-category 0 to 5).
  static void productsWithSubCategory(std::optional<qint64> sub_category,
                                      std::optional<qint64> page, std::optional<qint64> per_page,
                                      std::optional<qint64> offset, Success<QVProducts> success,
                                      Failure failure, Completion completion);
  // The key word and market code go in the nested "q" dictionary.
  static void productSearchWithKeyWord(const std::optional<QString>& keyWord,
                                       std::optional<qint64> sub_category_eq,
                                       std::optional<qint64> page, std::optional<qint64> per_page,
                                       std::optional<qint64> offset, Success<QVProducts> success,
                                       Failure failure, Completion completion);
  static void productsHotWithLimit(std::optional<qint64> limit, Success<QVProducts> success,
                                   Failure failure, Completion completion);
  // Type 1 asks for the ascending order (losers first), any other for the descending one.
  static void productsRankingListWithType(qint64 type, Success<QVProducts> success, Failure failure,
                                          Completion completion);
  static void getRankingProductsWithType(qint64 type, Success<QVProducts> success, Failure failure,
                                         Completion completion);
  static void productsCurrencyWithSuccess(Success<QVCurrency> success, Failure failure,
                                          Completion completion);
  // The watchlist.
  static void productLikesWithPage(std::optional<qint64> page, std::optional<qint64> per_page,
                                   std::optional<qint64> offset, Success<QVProducts> success,
                                   Failure failure, Completion completion);
  static void productsSearchHistoryWithSuccess(Success<QVProducts> success, Failure failure,
                                               Completion completion);
  static void productsclearSearch(Success<QVModel> success, Failure failure, Completion completion);
  // The presence ping of the product detail screen.
  static void productsOnline(qint64 productID, Success<QVModel> success, Failure failure,
                             Completion completion);
  // The index head of the stocks page.
  static void productsHeadWithSuccess(Success<QVProducts> success, Failure failure,
                                      Completion completion);
  static void productsStatusWithSymbol(const std::optional<QString>& symbol,
                                       Success<QVProductModel> success, Failure failure,
                                       Completion completion);
  static void productsRecommendWithSuccess(Success<QVProducts> success, Failure failure,
                                           Completion completion);
  static void productsWithId(qint64 productID, Success<QVProductModel> success, Failure failure,
                             Completion completion);
  static void getSubscribePricesWithProductID(const std::optional<QString>& productID,
                                              Success<SubscribePrices> success, Failure failure,
                                              Completion completion);
  // The dictionary is sent unchanged.
  static void addOrUpdateSubscribePricesWithParamDic(const net::Params& parameters,
                                                     Success<QVModel> success, Failure failure,
                                                     Completion completion);
  // Moves a watchlist product to a 0-based position (0 is the top).
  static void productsLikedSortWithID(std::optional<qint64> productID,
                                      std::optional<qint64> position, Success<QVModel> success,
                                      Failure failure, Completion completion);
  // Modes "1min" and "5days".
  static void productsMinAndFiveDataWithCode(const std::optional<QString>& code,
                                             const std::optional<QString>& mode,
                                             Success<QVLineData> success, Failure failure,
                                             Completion completion);
  // Modes "1day", "1week" and "1month".
  static void productsDayAndWeekAndMonthDataWithCode(const std::optional<QString>& code,
                                                     const std::optional<QString>& mode,
                                                     Success<QVBarData> success, Failure failure,
                                                     Completion completion);
};
