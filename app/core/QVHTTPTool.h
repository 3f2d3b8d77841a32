#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "platform/net/types.h"

// The one place where the app talks HTTP: a single session bound to the API
// base URL whose request headers are reset before every call. Outcomes go to
// the caller's blocks on the main queue; a request cannot be cancelled.
class QVHTTPTool {
 public:
  using Success = net::SuccessFn;
  // Its header fields are null when there was no response (status 0).
  using Failure = net::FailureFn;

  static void GET(const QString& url, const net::HeaderFields& headers,
                  const net::Params& parameters, Success success, Failure failure);
  static void POST(const QString& url, const net::HeaderFields& headers,
                   const net::Params& parameters, Success success, Failure failure);
  static void PUT(const QString& url, const net::HeaderFields& headers,
                  const net::Params& parameters, Success success, Failure failure);
  static void DELETE(const QString& url, const net::HeaderFields& headers,
                     const net::Params& parameters, Success success, Failure failure);
  static void PATCH(const QString& url, const net::HeaderFields& headers,
                    const net::Params& parameters, Success success, Failure failure);
  // Multipart-form uploads: one text part per parameter, then one file part.
  static void POST(const QString& url, const net::HeaderFields& headers,
                   const net::Params& parameters, const QByteArray& data, const QString& key,
                   const QString& fileName, const QString& mimeType, Success success,
                   Failure failure);
  static void PUT(const QString& url, const net::HeaderFields& headers,
                  const net::Params& parameters, const QByteArray& data, const QString& key,
                  const QString& fileName, const QString& mimeType, Success success,
                  Failure failure);

  // The one sending path behind the verb operations above: resets the headers and sends
  // `method` on the shared session, as a multipart form when `file` is given (POST and PUT).
  static void send(net::Method method, const QString& url, const net::HeaderFields& headers,
                   const net::Params& parameters, const net::FilePart* file, Success success,
                   Failure failure);

  // Empties every request header of the shared session, sets "Accept" and adds
  // `headers`.
  static void resetHTTPHeaders(const net::HeaderFields& headers);
  // Switches the network activity indicator on and starts the reachability
  // monitor.
  static void openNetworkCheck();
  // True when the internet is reachable by Wi-Fi or a cellular network.
  static bool currentNetworkStatus();
};
