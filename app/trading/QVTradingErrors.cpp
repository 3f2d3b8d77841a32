/*
 * Turns an HTTP status into an error notice for the trading screens, with the caller's own text as
 * the fallback for a status that has no fixed one.
 */
#include "app/trading/QVTradingErrors.h"

#include "app/core/QVHUD.h"

namespace QVTradingErrors {

void showErrorCode(int status, const QString& otherwise) {
  switch (status) {
    case 403:
      QVHUD::showErrorWithStatus(QStringLiteral("访问被禁止"));
      return;
    case 404:
      QVHUD::showErrorWithStatus(QStringLiteral("该订单不存在"));
      return;
    case 500:
      QVHUD::showErrorWithStatus(QStringLiteral("服务器错误"));
      return;
    default:
      if (!otherwise.isEmpty()) QVHUD::showErrorWithStatus(otherwise);
  }
}

}  // namespace QVTradingErrors
