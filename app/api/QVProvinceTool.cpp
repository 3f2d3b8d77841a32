/*
 * Issues the GET for the province list, with no token headers or parameters, and moves the
 * caller's three callbacks into it.
 */
#include "app/api/QVProvinceTool.h"

#include "app/api/QVProvince.h"
#include "app/core/QVBaseTool+Requests.h"

void QVProvinceTool::provincesWithSuccess(Success<QVProvinces> success, Failure failure,
                                          Completion completion) {
  GET<QVProvinces>(QStringLiteral("/api/v2/provinces"), {}, {}, std::move(success),
                   std::move(failure), std::move(completion));
}
