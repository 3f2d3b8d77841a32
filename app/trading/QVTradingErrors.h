#pragma once

#include <QString>

// The error texts of the trading screens by HTTP status: 403 "访问被禁止", 404 "该订单不存在",
// 500 "服务器错误"; any other status shows `otherwise` when it is not empty, else nothing.
namespace QVTradingErrors {

void showErrorCode(int status, const QString& otherwise = QString());

}  // namespace QVTradingErrors
