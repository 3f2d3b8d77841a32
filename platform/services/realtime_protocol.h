#pragma once

// The requests of the realtime wire protocol (described in docs/ARCHITECTURE.md).

#include <QString>
#include <QUrl>
#include <optional>

class QNetworkRequest;

namespace svc::realtime {

// An http or https address with a host.
bool isDatabaseUrl(const QUrl& database);
// POST: {"token": ...} → {"uid": ..., "session": ...}
QUrl authUrl(const QUrl& database);
// POST with the session header: ends the session.
QUrl unauthUrl(const QUrl& database);
// GET with the session header when signed in: text/event-stream of the node at `path`.
QUrl streamUrl(const QUrl& database, const QString& path);

// A request without cookies, cache, redirects or HTTP/2, carrying the session (when given) in
// the "Authorization" header. `idleTimeoutMs` ends the transfer after that long without data.
QNetworkRequest makeRequest(const QUrl& url, const std::optional<QString>& session,
                            int idleTimeoutMs);

}  // namespace svc::realtime
