#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <memory>

#include "platform/net/types.h"

class QNetworkReply;
class QUrl;

namespace net {

// A request as every connection of the app makes it: HTTP/1.1, nothing cached, no cookies, no
// redirects followed, and a transfer that stalls for `timeoutMs` given up. Headers are the
// caller's to add.
QNetworkRequest plainRequest(const QUrl& url, int timeoutMs);

// The response's header fields; a name the server repeated gets its values joined by ", ".
HeaderFields replyHeaders(const QNetworkReply& reply);

// Errors below 100 come from the connection itself; the others stand for HTTP statuses and are
// judged by the status.
bool isTransportError(int networkError);

// A reply's body as it arrives. Past `maxSize` bytes it is dropped and the reply aborted.
struct ReplyBody {
  qint64 maxSize = 0;
  QByteArray data;
  bool tooLarge = false;
};
// Collects the body of `reply` into `body` from now on (a declared length over the limit
// aborts at once).
void collectBody(QNetworkReply* reply, std::shared_ptr<ReplyBody> body);
// Reads what is left when the reply has finished.
void finishBody(QNetworkReply& reply, ReplyBody& body);
Error bodyTooLargeError(qint64 maxSize);

}  // namespace net
