/*
 * Fetches one page of the user's notices: the optional arguments become request parameters, the
 * token goes in the headers, and the answer reaches the caller as QVNotifications through the
 * callbacks.
 */
#include "app/api/QVNotificationTool.h"

#include "app/api/QVNotification.h"
#include "app/api/QVRequestParams.h"
#include "app/core/QVBaseTool+Requests.h"

void QVNotificationTool::notificationsWithPage(std::optional<qint64> page,
                                               std::optional<qint64> per_page,
                                               std::optional<qint64> offset,
                                               std::optional<qint64> category,
                                               Success<QVNotifications> success, Failure failure,
                                               Completion completion) {
  net::Params parameters;
  QVRequestParams::setPaging(parameters, page, per_page, offset);
  // Leaving category empty drops the filter from the request. Category 0 is a real value (system
  // notices), so pass std::nullopt, not 0, to ask without a filter.
  QVRequestParams::setIfPresent(parameters, QStringLiteral("category"), category);
  GET<QVNotifications>(QStringLiteral("/api/v2/notifications"), authTokenHeaders(), parameters,
                       std::move(success), std::move(failure), std::move(completion));
}
