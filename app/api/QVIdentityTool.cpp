/*
 * Submits a real name and its identity number in one POST, with the token header tying them to the
 * signed-in user.
 */
#include "app/api/QVIdentityTool.h"

#include "app/api/QVIdentity.h"
#include "app/api/QVRequestParams.h"
#include "app/core/QVBaseTool+Requests.h"

void QVIdentityTool::identityWithName(const std::optional<QString>& name,
                                      const std::optional<QString>& id_num,
                                      Success<QVIdentityModel> success, Failure failure,
                                      Completion completion) {
  net::Params parameters;
  // Each value is added on its own, so one missing value does not keep the other from being sent.
  QVRequestParams::setIfPresent(parameters, QStringLiteral("name"), name);
  QVRequestParams::setIfPresent(parameters, QStringLiteral("id_num"), id_num);
  POST<QVIdentityModel>(QStringLiteral("/api/v2/identities"), authTokenHeaders(), parameters,
                        std::move(success), std::move(failure), std::move(completion));
}
