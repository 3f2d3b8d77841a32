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

// Holds a compressed answer to the same cap as a plain one. Qt's own guard against compression
// bombs would fail any answer that decodes past 10 MiB at a high ratio (JSON lists do), far below
// `maxSize`; it now starts at twice `maxSize`, so the body's own cap (collectBody) refuses an
// answer that decodes past `maxSize` as too large, as it refuses a plain one, and Qt's ratio
// check still stops a bomb before it decodes without end. (Qt decodes what has come before it
// hands any of it over, so a threshold of `maxSize` itself would pre-empt the cap.)
void capDecodedBody(QNetworkRequest& request, qint64 maxSize);

// The response's header fields; a name the server repeated gets its values joined by ", ".
HeaderFields replyHeaders(const QNetworkReply& reply);

// Whether a reply's error means the transfer itself failed: an error of the connection (below
// 100) at any status, and any error at all with a 2xx status. Qt gives error statuses and
// redirects it would not follow errors of their own, from several of its ranges; those are
// judged by the status.
bool isTransferError(int networkError, int status);

// A reply's body as it arrives. Past `maxSize` bytes it is dropped and the reply aborted.
struct ReplyBody {
  qint64 maxSize = 0;
  QByteArray data;
  bool tooLarge = false;
};
// Collects the body of `reply` into `body` from now on: a declared length over the limit aborts
// at once, before a byte of the body is read; one within it sizes the buffer once.
void collectBody(QNetworkReply* reply, std::shared_ptr<ReplyBody> body);
// Reads what is left when the reply has finished.
void finishBody(QNetworkReply& reply, ReplyBody& body);
// Whether a finished reply's body is shorter than its declared Content-Length. Qt now and then
// reports a connection closed before the declared length as a sound end; what came is then part
// of a body, never the answer. Bodies Qt decoded (a Content-Encoding) are not judged by length.
bool isCutShort(const QNetworkReply& reply, int status, const QByteArray& body);
// The "net.transport" error of a body that is cut short.
Error cutShortError();
Error bodyTooLargeError(qint64 maxSize);

}  // namespace net
