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
  static sqlite3* database = [] {
    const QString path = rt::paths::documents() + QStringLiteral("/data.sqlite");
    rt::logInfo(QStringLiteral("local database: %1").arg(path));
    sqlite3* handle = nullptr;
    sqlite3_open(path.toUtf8().constData(),
                 &handle);  // the outcome is not looked at
    return handle;
  }();
  (void)database;
}

net::HttpClient& session() {
  static net::HttpClient& client = []() -> net::HttpClient& {
    auto& shared = net::HttpClient::shared();
    if (shared.baseUrl().isEmpty()) shared.setBaseUrl(QUrl(rt::settings().apiBaseUrl));
    return shared;
  }();
  openLocalDatabaseOnce();
  return client;
}

void send(net::Method method, const QString& url, const net::HeaderFields& headers,
          const net::Params& parameters, QVHTTPTool::Success success, QVHTTPTool::Failure failure) {
  QVHTTPTool::resetHTTPHeaders(headers);
  session().send(method, url, &parameters, std::move(success), std::move(failure));
}

void sendMultipart(net::Method method, const QString& url, const net::HeaderFields& headers,
                   const net::Params& parameters, const QByteArray& data, const QString& key,
                   const QString& fileName, const QString& mimeType, QVHTTPTool::Success success,
                   QVHTTPTool::Failure failure) {
  QVHTTPTool::resetHTTPHeaders(headers);
  session().sendMultipart(method, url, &parameters, net::FilePart{data, key, fileName, mimeType},
                          std::move(success), std::move(failure));
}

}  // namespace

void QVHTTPTool::resetHTTPHeaders(const net::HeaderFields& headers) {
  auto& client = session();
  client.clearAllHeaders();
  client.setHeader(QStringLiteral("Accept"), QStringLiteral("application/json"));
  for (const auto& [name, value] : headers)
    client.setHeader(name, value);
}

void QVHTTPTool::GET(const QString& url, const net::HeaderFields& headers,
                     const net::Params& parameters, Success success, Failure failure) {
  send(net::Method::Get, url, headers, parameters, std::move(success), std::move(failure));
}

void QVHTTPTool::POST(const QString& url, const net::HeaderFields& headers,
                      const net::Params& parameters, Success success, Failure failure) {
  send(net::Method::Post, url, headers, parameters, std::move(success), std::move(failure));
}

void QVHTTPTool::PUT(const QString& url, const net::HeaderFields& headers,
                     const net::Params& parameters, Success success, Failure failure) {
  send(net::Method::Put, url, headers, parameters, std::move(success), std::move(failure));
}

void QVHTTPTool::DELETE(const QString& url, const net::HeaderFields& headers,
                        const net::Params& parameters, Success success, Failure failure) {
  send(net::Method::Delete, url, headers, parameters, std::move(success), std::move(failure));
}

void QVHTTPTool::PATCH(const QString& url, const net::HeaderFields& headers,
                       const net::Params& parameters, Success success, Failure failure) {
  send(net::Method::Patch, url, headers, parameters, std::move(success), std::move(failure));
}

void QVHTTPTool::POST(const QString& url, const net::HeaderFields& headers,
                      const net::Params& parameters, const QByteArray& data, const QString& key,
                      const QString& fileName, const QString& mimeType, Success success,
                      Failure failure) {
  sendMultipart(net::Method::Post, url, headers, parameters, data, key, fileName, mimeType,
                std::move(success), std::move(failure));
}

void QVHTTPTool::PUT(const QString& url, const net::HeaderFields& headers,
                     const net::Params& parameters, const QByteArray& data, const QString& key,
                     const QString& fileName, const QString& mimeType, Success success,
                     Failure failure) {
  sendMultipart(net::Method::Put, url, headers, parameters, data, key, fileName, mimeType,
                std::move(success), std::move(failure));
}

void QVHTTPTool::openNetworkCheck() {
  openLocalDatabaseOnce();
  net::ActivityIndicator::shared().setEnabled(true);
  auto& reachability = net::Reachability::shared();
  reachability.setChangeHandler([](net::Reachability::Status) {});
  reachability.startMonitoring();
}

bool QVHTTPTool::currentNetworkStatus() {
  openLocalDatabaseOnce();
  return net::Reachability::shared().isReachable();
}
