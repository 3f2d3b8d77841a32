/*
 * Builds requests with shared settings and judges what comes back. A caller prepares a request
 * with plainRequest() and capDecodedBody(), attaches collectBody() before data arrives, and calls
 * finishBody() once the reply ends. The ReplyBody they share carries the bytes and the tooLarge
 * flag, which is to be looked at before the data is used; isTransferError() and isCutShort() then
 * tell a broken transfer from a real answer.
 */
#include "platform/net/plain_request.h"

#include <QNetworkReply>
#include <QUrl>
#include <algorithm>
#include <limits>

#include "platform/json/parse.h"

namespace net {

QNetworkRequest plainRequest(const QUrl& url, int timeoutMs) {
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  // There is no cache; asking for "always network" would add no-cache headers.
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  // Manual keeps Qt from adding stored cookies to the request or saving those of the reply.
  request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
  request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::ManualRedirectPolicy);
  request.setTransferTimeout(timeoutMs);
  return request;
}

void capDecodedBody(QNetworkRequest& request, qint64 maxSize) {
  // A cap of 32 MiB gives a threshold of 64 MiB. When doubling would overflow, -1 turns Qt's check
  // off.
  request.setDecompressedSafetyCheckThreshold(
      maxSize > std::numeric_limits<qint64>::max() / 2 ? -1 : 2 * maxSize);
}

HeaderFields replyHeaders(const QNetworkReply& reply) {
  HeaderFields fields;
  for (const auto& [rawName, rawValue] : reply.rawHeaderPairs()) {
    const QString name = QString::fromLatin1(rawName);
    const QString value = QString::fromUtf8(rawValue);
    // Names are compared without case, so "Vary: a" and "vary: b" become one field "a, b" under
    // the first spelling.
    auto existing = std::find_if(fields.begin(), fields.end(), [&](const auto& entry) {
      return entry.first.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (existing == fields.end()) {
      fields.emplace(name, value);
    } else {
      existing->second += QStringLiteral(", ") + value;
    }
  }
  return fields;
}

// A refused connection (1) counts at any status. Not found (203) with status 404 does not, as the
// server did answer; the same code with status 200 does.
bool isTransferError(int networkError, int status) {
  if (networkError == 0) return false;
  return networkError < 100 || (status >= 200 && status <= 299);
}

void collectBody(QNetworkReply* reply, std::shared_ptr<ReplyBody> body) {
  QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, body] {
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (!length.isValid() || body->tooLarge) return;
    const qint64 declared = length.toLongLong();
    if (declared > body->maxSize) {
      // Set before abort(), which can emit finished() before it returns; a handler run from there
      // must already see the flag.
      body->tooLarge = true;
      reply->abort();
    } else if (declared > 0) {
      // With room past the end the mapper reads the body in place, without a copy.
      body->data.reserve(declared + qsizetype(jsonmap::kBodyPadding));
    }
  });
  // Needed even after the length check, since a chunked reply declares no length and a compressed
  // one grows as it is decoded. A body of exactly maxSize is accepted.
  QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, body] {
    if (body->tooLarge) return;
    body->data += reply->readAll();
    if (body->data.size() > body->maxSize) {
      body->tooLarge = true;
      body->data.clear();
      reply->abort();
    }
  });
}

void finishBody(QNetworkReply& reply, ReplyBody& body) {
  // The flag is final: bytes still buffered in the reply are not added to a body already given up.
  if (body.tooLarge) return;
  body.data += reply.readAll();
  if (body.data.size() > body.maxSize) {
    body.tooLarge = true;
    body.data.clear();
  }
}

bool isCutShort(const QNetworkReply& reply, int status, const QByteArray& body) {
  // These statuses carry no body, yet a 304 may declare the length of the one it stands for.
  if (status == 204 || status == 205 || status == 304 || (status >= 100 && status < 200))
    return false;
  const QByteArray coding = reply.rawHeader("Content-Encoding").trimmed().toLower();
  // The declared length counts encoded bytes while `body` holds decoded ones, so the two cannot be
  // compared.
  if (!coding.isEmpty() && coding != "identity") return false;
  bool ok = false;
  const qint64 declared = reply.rawHeader("Content-Length").trimmed().toLongLong(&ok);
  // 600 bytes of a declared 1000 are cut short; a missing or unreadable length is not held against
  // the body. Call this after finishBody(), or bytes still unread would look lost.
  return ok && declared > body.size();
}

Error cutShortError() {
  // Borrows Qt's code for a connection closed by the server, so callers handle both cases alike.
  return Error{QNetworkReply::RemoteHostClosedError, QLatin1String(kTransportErrorDomain),
               QStringLiteral("The body ended before its declared length")};
}

Error bodyTooLargeError(qint64 maxSize) {
  return Error{kBodyTooLarge, QLatin1String(kResponseErrorDomain),
               QStringLiteral("The response body is larger than %1 bytes").arg(maxSize)};
}

}  // namespace net
