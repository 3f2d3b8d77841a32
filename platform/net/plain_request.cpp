#include "platform/net/plain_request.h"

#include <QUrl>

namespace net {

QNetworkRequest plainRequest(const QUrl& url, int timeoutMs) {
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  // There is no cache; asking for "always network" would add no-cache headers.
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
  request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::ManualRedirectPolicy);
  request.setTransferTimeout(timeoutMs);
  return request;
}

}  // namespace net
