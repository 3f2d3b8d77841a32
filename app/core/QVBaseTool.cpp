/*
 * Turns the outcome of one HTTP request into the caller's success, failure and completion blocks.
 * send() takes hold of the current ticket and the blocks, wraps them in a failure and a success
 * handler, and passes both to QVHTTPTool::send. The success handler falls back on the failure
 * handler when a required record is absent. Whichever way a request ends, finish() runs once,
 * after the last block handed to deliver().
 */
#include "app/core/QVBaseTool.h"

#include <boost/json/value.hpp>
#include <optional>

#include "app/core/QVAccessToken.h"
#include "app/core/QVAppNotifications.h"
#include "app/core/QVBaseTool+Requests.h"
#include "app/core/QVHTTPTool.h"
#include "app/core/QVHUD.h"
#include "app/core/QVModel.h"
#include "app/core/QVRequestTicket.h"
#include "app/core/QVSessionBridge.h"
#include "platform/json/mapper.h"
#include "platform/runtime/dispatch.h"
#include "platform/runtime/log.h"

namespace {

using Ticket = std::shared_ptr<QVRequestTicket>;

const QString kTokenHeader = QStringLiteral("X-Access-Token");

// Runs one of the caller's blocks, unless the ticket drops it.
void deliver(const Ticket& ticket, const std::function<void()>& block) {
  if (ticket)
    ticket->deliver(block);
  else
    block();
}

void finish(const Ticket& ticket) {
  if (ticket) ticket->finished();
}

std::optional<QString> tokenIn(const net::HeaderFields& headers) {
  const auto found = headers.find(kTokenHeader);
  if (found == headers.end()) return std::nullopt;
  return found->second;
}

// A null body, a missing member and a member of another type all count as no record: {"user":
// null} fails for "user", while {"user": {}} passes.
bool holdsRecord(const net::Body& body, const QString& member) {
  if (!body || !body->is_object()) return false;
  const auto* value = body->as_object().if_contains(member.toStdString());
  return value && value->is_object();
}

}  // namespace

net::HeaderFields QVBaseTool::authTokenHeaders() {
  net::HeaderFields headers;
  if (const auto& token = QVAccessToken::current()) headers.emplace(kTokenHeader, *token);
  return headers;
}

// The two session hooks may be unset, so each is tested before it is called. The notification is
// posted even when nobody was signed in.
void QVBaseTool::deal401Code() {
  QVHUD::showErrorWithStatus(QStringLiteral("登录失效"));
  auto& session = QVSessionBridge::shared();
  if (session.isLoginState && session.isLoginState() && session.loginOut) session.loginOut();
  QVNotify::post(QVNotes::Unauthorized, QVSessionBridge::applicationObject());
}

void QVBaseTool::send(Request request, Blocks blocks) {
  const Ticket ticket = QVRequestTicket::current();
  // Both handlers and the background step share this one set of blocks, so copying a handler does
  // not copy the blocks.
  const auto caller = std::make_shared<const Blocks>(std::move(blocks));

  // The verb rule and the token are taken from the request now, because the handler outlives it.
  // The token is the one actually sent, not the one current when the answer arrives.
  QVHTTPTool::Failure onFailure =
      [ticket, caller,
       endsSignInOn401 = request.method == net::Method::Put || request.method == net::Method::Patch,
       carriedToken = tokenIn(request.headers)](int status, const net::HeaderFields* headerFields,
                                                net::Body body, const net::Error& error) {
        if (endsSignInOn401 && status == 401) {
          deal401Code();
          finish(ticket);
          return;
        }
        auto errorModel = mapBodyRecord<QVError>(body);
        if (caller->failure)
          deliver(ticket, [&] { caller->failure(status, headerFields, errorModel, error); });
        // The caller's blocks run before the token check below: if one of them replaces token A
        // with B, the comparison fails and the new sign-in stays. A request without a token must
        // be ruled out first, since two empty optionals compare equal.
        if (caller->completion) deliver(ticket, caller->completion);
        // Only the session that sent the token ends: a later sign-in keeps its own.
        if (status == 401 && carriedToken && carriedToken == QVAccessToken::current())
          deal401Code();
        finish(ticket);
      };

  QVHTTPTool::Success onSuccess =
      [ticket, caller, onFailure, successStatus = request.successStatus,
       requiredRecord = request.requiredRecord,
       what = net::methodName(request.method) + ' ' + request.url.toUtf8()](
          int status, const net::HeaderFields& headerFields, net::Body body) {
        // With 201 as success status and "user" required, a 201 holding only {"msg": "ok"} reaches
        // the caller as a failure with status 201. Another status skips this check and gets
        // completion only.
        if (status == successStatus && !requiredRecord.isEmpty() &&
            !holdsRecord(body, requiredRecord)) {
          const QString message = QStringLiteral("%1: answer %2 holds no \"%3\" record")
                                      .arg(QString::fromUtf8(what))
                                      .arg(status)
                                      .arg(requiredRecord);
          rt::logWarning(message);
          // onFailure finishes the ticket itself, hence the return without a finish here.
          onFailure(status, &headerFields, std::move(body),
                    net::Error{1, QString::fromLatin1(kRecordErrorDomain), message});
          return;
        }
        // Decided once, because the two later tests must agree for the ticket to finish exactly
        // once. An unwanted ticket also saves building the record. map must be set only together
        // with success, which is called untested.
        const bool successFollows =
            caller->map && status == successStatus && (!ticket || ticket->wanted());
        if (successFollows) {
          // Completion runs first, at once; success follows once the record is built.
          rt::dispatch::globalThenMain(
              [map = caller->map, body] { return map(body); },
              [ticket, caller, headerFields, status](std::shared_ptr<void> model) {
                deliver(ticket, [&] { caller->success(status, headerFields, std::move(model)); });
                finish(ticket);
              });
        }
        if (caller->completion) deliver(ticket, caller->completion);
        if (!successFollows) finish(ticket);
      };

  QVHTTPTool::send(request.method, request.url, request.headers, request.parameters,
                   request.file ? &*request.file : nullptr, std::move(onSuccess),
                   std::move(onFailure));
}
