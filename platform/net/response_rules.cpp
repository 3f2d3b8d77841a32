/*
 * Decides whether a finished HTTP exchange succeeded and which error it carries if not.
 * judgeResponse tests the status, then for an empty body, then the content type and last the body
 * itself, and returns at the first test that settles the matter. So a 204 without a Content-Type
 * succeeds, while a 200 with a page of text/html fails without being parsed.
 */
#include "platform/net/response_rules.h"

#include <boost/json/value.hpp>

#include "platform/json/parse.h"

namespace net {
namespace {

Error responseError(int code, const QString& message) {
  return Error{code, QLatin1String(kResponseErrorDomain), message};
}

bool isNoBody(const QByteArray& body) {
  return body.isEmpty() || body == " ";
}

}  // namespace

bool isJsonContentType(const QString& contentType) {
  // Drops the parameters: "Application/JSON; charset=utf-8" is compared as "application/json".
  const QString mime = contentType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
  return mime == QLatin1String("application/json") || mime == QLatin1String("text/json") ||
         mime == QLatin1String("text/javascript");
}

Body parseJsonBody(const QByteArray& data) {
  if (!jsonmap::holdsObjectOrArray(data)) return nullptr;
  return Body::fromText(data);
}

ResponseVerdict judgeResponse(int status, const HeaderFields& headers, const QByteArray& body) {
  const QString contentType =
      headerValue(headers, QStringLiteral("Content-Type")).value_or(QString());
  const bool json = isJsonContentType(contentType);
  ResponseVerdict verdict;
  if (status < 200 || status > 299) {
    // A body that does not parse stays null here, and the error is still kBadStatus, not
    // kInvalidJson.
    if (json && !isNoBody(body)) verdict.body = parseJsonBody(body);
    verdict.error =
        responseError(kBadStatus, QStringLiteral("Request failed with status %1").arg(status));
    return verdict;
  }
  if (body.isEmpty()) {
    verdict.success = true;
    return verdict;
  }
  if (!json) {
    verdict.error = responseError(
        kUnacceptableContentType,
        QStringLiteral("Request failed: unacceptable content type \"%1\"").arg(contentType));
    return verdict;
  }
  // Only the single blank can get this far as no body, since an empty one has returned above.
  if (isNoBody(body)) {
    verdict.success = true;
    return verdict;
  }
  verdict.body = parseJsonBody(body);
  if (!verdict.body) {
    verdict.error =
        responseError(kInvalidJson, QStringLiteral("The response is not a JSON object or array"));
    return verdict;
  }
  verdict.success = true;
  return verdict;
}

}  // namespace net
