#pragma once

#include <QNetworkRequest>

class QUrl;

namespace net {

// A request as every connection of the app makes it: HTTP/1.1, nothing cached, no cookies, no
// redirects followed, and a transfer that stalls for `timeoutMs` given up. Headers are the
// caller's to add.
QNetworkRequest plainRequest(const QUrl& url, int timeoutMs);

}  // namespace net
