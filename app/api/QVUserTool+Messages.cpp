// The user request whose result is the list of message-centre categories.
#include "app/api/QVMessage.h"
#include "app/api/QVUserTool.h"
#include "app/core/QVBaseTool+Requests.h"

void QVUserTool::userMessagesWithSuccess(Success<QVMessages> success, Failure failure,
                                         Completion completion) {
  // Written without the leading slash; against the path-less base URL it names the same
  // resource as the others.
  GET<QVMessages>(QStringLiteral("api/v2/users/messages"), authTokenHeaders(), {},
                  std::move(success), std::move(failure), std::move(completion));
}
