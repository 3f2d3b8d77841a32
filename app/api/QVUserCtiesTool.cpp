/*
 * Issues the GET for the investment varieties, with no token headers or parameters, and moves the
 * caller's callbacks into it.
 */
#include "app/api/QVUserCtiesTool.h"

#include "app/api/QVUserCties.h"
#include "app/core/QVBaseTool+Requests.h"

void QVUserCtiesTool::userCtiesWithSuccess(Success<QVUserCties> success, Failure failure,
                                           Completion completion) {
  GET<QVUserCties>(QStringLiteral("/api/v2/user_cties"), {}, {}, std::move(success),
                   std::move(failure), std::move(completion));
}
