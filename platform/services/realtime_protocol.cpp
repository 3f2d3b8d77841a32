/*
 * Builds the addresses and requests for one realtime database: each URL is the database's address
 * with a fixed endpoint path, and makeRequest adds the session to the request when there is one.
 */
#include "platform/services/realtime_protocol.h"

#include <QNetworkRequest>

#include "platform/net/plain_request.h"

namespace svc::realtime {
namespace {

// Replaces the path in a copy, so scheme, host and port carry over.
QUrl endpoint(const QUrl& database, const QString& path) {
  QUrl url = database;
  url.setPath(path);
  return url;
}

}  // namespace

bool isDatabaseUrl(const QUrl& database) {
  const QString scheme = database.scheme();
  return database.isValid() && !database.host().isEmpty() &&
         (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QUrl authUrl(const QUrl& database) {
  return endpoint(database, QStringLiteral("/realtime/auth"));
}

QUrl unauthUrl(const QUrl& database) {
  return endpoint(database, QStringLiteral("/realtime/unauth"));
}

// The node path travels as a query value with its slashes kept: "a/b+c" gives path=a/b%2Bc.
QUrl streamUrl(const QUrl& database, const QString& path) {
  QUrl url = endpoint(database, QStringLiteral("/realtime/stream"));
  // Fully encoded by hand: a "+" left as it is would read as a blank on the other side.
  url.setQuery(QStringLiteral("path=") + QString::fromLatin1(QUrl::toPercentEncoding(path, "/")),
               QUrl::StrictMode);
  return url;
}

QNetworkRequest makeRequest(const QUrl& url, const std::optional<QString>& session,
                            int idleTimeoutMs) {
  QNetworkRequest request = net::plainRequest(url, idleTimeoutMs);
  // Without a session the header is left out, not sent empty.
  if (session) request.setRawHeader("Authorization", "Bearer " + session->toUtf8());
  return request;
}

}  // namespace svc::realtime
