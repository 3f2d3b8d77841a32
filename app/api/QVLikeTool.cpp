/*
 * Adds an object to the watchlist or removes it, using one path for both and letting the HTTP
 * method decide which happens. Both requests take their parameters from the same helper, so a
 * removal names the object exactly as the addition did.
 */
#include "app/api/QVLikeTool.h"

#include "app/api/QVRequestParams.h"
#include "app/core/QVBaseTool+Requests.h"
#include "app/core/QVModel.h"

namespace {

// The type and the id identify the object together; keep any change to the keys here so that both
// requests stay in step.
net::Params likeParameters(const std::optional<QString>& obj_type, std::optional<qint64> obj_id) {
  net::Params parameters;
  QVRequestParams::setIfPresent(parameters, QStringLiteral("obj_type"), obj_type);
  QVRequestParams::setIfPresent(parameters, QStringLiteral("obj_id"), obj_id);
  return parameters;
}

}  // namespace

void QVLikeTool::likeProduct(const std::optional<QString>& obj_type, std::optional<qint64> obj_id,
                             Success<QVModel> success, Failure failure, Completion completion) {
  POST<QVModel>(QStringLiteral("/api/v2/likes"), authTokenHeaders(),
                likeParameters(obj_type, obj_id), std::move(success), std::move(failure),
                std::move(completion));
}

void QVLikeTool::unLikeProduct(const std::optional<QString>& obj_type, std::optional<qint64> obj_id,
                               Success<QVModel> success, Failure failure, Completion completion) {
  DELETE<QVModel>(QStringLiteral("/api/v2/likes"), authTokenHeaders(),
                  likeParameters(obj_type, obj_id), std::move(success), std::move(failure),
                  std::move(completion));
}
