/*
 * Funnels the HTTP verbs, plain and multipart, into one send() on a shared net::HttpClient. Each
 * send first replaces the headers held by that client, then chooses the multipart or plain call by
 * whether a file part is given. session() prepares the client on first use and opens the local
 * database along the way. The two network operations need no client, so they open the database
 * themselves.
 */
#include "app/core/QVHTTPTool.h"

#include <sqlite3.h>

#include <QUrl>

#include "platform/net/activity_indicator.h"
#include "platform/net/http_client.h"
#include "platform/net/reachability.h"
#include "platform/runtime/log.h"
#include "platform/runtime/paths.h"
#include "platform/runtime/settings.h"

namespace {

// The local database file is opened on the first use of QVHTTPTool, whichever
// operation that is, and held for the whole run; nothing reads or writes it.
void openLocalDatabaseOnce() {
  // The initialiser of a function-local static runs once, even when several threads arrive
  // together, so later calls cost only a check.
  static sqlite3* database = [] {
    const QString path = rt::paths::documents() + QStringLiteral("/data.sqlite");
    rt::logInfo(QStringLiteral("local database: %1").arg(path));
    sqlite3* handle = nullptr;
    // sqlite3_open expects a UTF-8 path and creates the file if it does not exist. The temporary
    // byte array lives until the call returns, which is long enough for its pointer.
    sqlite3_open(path.toUtf8().constData(),
                 &handle);  // the outcome is not looked at
    return handle;
  }();
  (void)database;
}

net::HttpClient& session() {
  static net::HttpClient& client = []() -> net::HttpClient& {
    auto& shared = net::HttpClient::shared();
    // A base URL that was already set on the shared client is kept. As this block runs once, a
    // later change of apiBaseUrl in the settings is not picked up here.
    if (shared.baseUrl().isEmpty()) shared.setBaseUrl(QUrl(rt::settings().apiBaseUrl));
    return shared;
  }();
  openLocalDatabaseOnce();
  return client;
}

}  // namespace

void QVHTTPTool::resetHTTPHeaders(const net::HeaderFields& headers) {
  auto& client = session();
  // Clearing first keeps one request's headers out of the next: after a call with X-Access-Token,
  // a call with no headers leaves only Accept. Accept is set before the caller's fields, so a
  // caller's own Accept is applied last.
  client.clearAllHeaders();
  client.setHeader(QStringLiteral("Accept"), QStringLiteral("application/json"));
  for (const auto& [name, value] : headers)
    client.setHeader(name, value);
}

void QVHTTPTool::send(net::Method method, const QString& url, const net::HeaderFields& headers,
                      const net::Params& parameters, const net::FilePart* file, Success success,
                      Failure failure) {
  // The headers live on the shared client, not in the call, so the reset has to come directly
  // before the send it is meant for.
  resetHTTPHeaders(headers);
  if (file)
    session().sendMultipart(method, url, &parameters, *file, std::move(success),
                            std::move(failure));
  else
    session().send(method, url, &parameters, std::move(success), std::move(failure));
}

void QVHTTPTool::GET(const QString& url, const net::HeaderFields& headers,
                     const net::Params& parameters, Success success, Failure failure) {
  send(net::Method::Get, url, headers, parameters, nullptr, std::move(success), std::move(failure));
}

void QVHTTPTool::POST(const QString& url, const net::HeaderFields& headers,
                      const net::Params& parameters, Success success, Failure failure) {
  send(net::Method::Post, url, headers, parameters, nullptr, std::move(success),
       std::move(failure));
}

void QVHTTPTool::PUT(const QString& url, const net::HeaderFields& headers,
                     const net::Params& parameters, Success success, Failure failure) {
  send(net::Method::Put, url, headers, parameters, nullptr, std::move(success), std::move(failure));
}

void QVHTTPTool::DELETE(const QString& url, const net::HeaderFields& headers,
                        const net::Params& parameters, Success success, Failure failure) {
  send(net::Method::Delete, url, headers, parameters, nullptr, std::move(success),
       std::move(failure));
}

void QVHTTPTool::PATCH(const QString& url, const net::HeaderFields& headers,
                       const net::Params& parameters, Success success, Failure failure) {
  send(net::Method::Patch, url, headers, parameters, nullptr, std::move(success),
       std::move(failure));
}

void QVHTTPTool::POST(const QString& url, const net::HeaderFields& headers,
                      const net::Params& parameters, const QByteArray& data, const QString& key,
                      const QString& fileName, const QString& mimeType, Success success,
                      Failure failure) {
  // The file part is a local whose address goes to send(), so the pointer is valid only until that
  // call returns and must not be kept beyond it.
  const net::FilePart file{data, key, fileName, mimeType};
  send(net::Method::Post, url, headers, parameters, &file, std::move(success), std::move(failure));
}

void QVHTTPTool::PUT(const QString& url, const net::HeaderFields& headers,
                     const net::Params& parameters, const QByteArray& data, const QString& key,
                     const QString& fileName, const QString& mimeType, Success success,
                     Failure failure) {
  const net::FilePart file{data, key, fileName, mimeType};
  send(net::Method::Put, url, headers, parameters, &file, std::move(success), std::move(failure));
}

void QVHTTPTool::openNetworkCheck() {
  openLocalDatabaseOnce();
  net::ActivityIndicator::shared().setEnabled(true);
  auto& reachability = net::Reachability::shared();
  // The handler is in place before monitoring starts, so even the first change finds it. It
  // ignores the status, since currentNetworkStatus() asks for the state when it is needed.
  reachability.setChangeHandler([](net::Reachability::Status) {});
  reachability.startMonitoring();
}

// Queries the same shared monitor that openNetworkCheck() starts, but does not start it.
bool QVHTTPTool::currentNetworkStatus() {
  openLocalDatabaseOnce();
  return net::Reachability::shared().isReachable();
}
