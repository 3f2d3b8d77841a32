/*
 * Turns an HTTP status into a HUD error through a fixed table.
 */
#include "app/market/QVLikeErrors.h"

#include <QString>
#include <map>

#include "app/core/QVHUD.h"

namespace QVLikeErrors {

void showErrorCode(int status) {
  static const std::map<int, QString> texts{
      {400, QStringLiteral("参数错误")},     {403, QStringLiteral("访问被禁止")},
      {404, QStringLiteral("该产品不存在")}, {422, QStringLiteral("验证错误")},
      {500, QStringLiteral("服务器错误")},
  };
  // find() rather than operator[], so an unlisted status stays silent instead of showing an empty
  // error.
  if (const auto found = texts.find(status); found != texts.end())
    QVHUD::showErrorWithStatus(found->second);
}

}  // namespace QVLikeErrors
