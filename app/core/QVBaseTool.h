#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "platform/net/types.h"

struct QVError;

// Passed as the result class when a request wants no result record: success
// never runs.
struct QVNoResultClass {};

// Base of every request tool. Its wrappers send a request through QVHTTPTool
// and turn the outcome into what screens consume: the result record mapped off
// the main thread, the error record, one success status per verb, completion on
// every path and the 401 rule of the editing verbs. The wrapper templates are
// defined in QVBaseTool+Requests.h, which only the tools' sources include.
class QVBaseTool {
 public:
  template <class Result>
  using Success = std::function<void(int status, const net::HeaderFields& headerFields,
                                     std::shared_ptr<Result> model)>;
  // headerFields is null without a response; error is null when the body held
  // no JSON object.
  using Failure =
      std::function<void(int status, const net::HeaderFields* headerFields,
                         std::shared_ptr<QVError> error, const net::Error& transportError)>;
  using Completion = std::function<void()>;

  template <class Result>
  static void GET(const QString& url, const net::HeaderFields& headers,
                  const net::Params& parameters, Success<Result> success, Failure failure,
                  Completion completion);
  template <class Result>
  static void POST(const QString& url, const net::HeaderFields& headers,
                   const net::Params& parameters, Success<Result> success, Failure failure,
                   Completion completion);
  template <class Result>
  static void POST(const QString& url, const net::HeaderFields& headers,
                   const net::Params& parameters, const QByteArray& data, const QString& key,
                   const QString& fileName, const QString& mimeType, Success<Result> success,
                   Failure failure, Completion completion);
  template <class Result>
  static void DELETE(const QString& url, const net::HeaderFields& headers,
                     const net::Params& parameters, Success<Result> success, Failure failure,
                     Completion completion);
  template <class Result>
  static void PUT(const QString& url, const net::HeaderFields& headers,
                  const net::Params& parameters, Success<Result> success, Failure failure,
                  Completion completion);
  template <class Result>
  static void PUT(const QString& url, const net::HeaderFields& headers,
                  const net::Params& parameters, const QByteArray& data, const QString& key,
                  const QString& fileName, const QString& mimeType, Success<Result> success,
                  Failure failure, Completion completion);
  template <class Result>
  static void PATCH(const QString& url, const net::HeaderFields& headers,
                    const net::Params& parameters, Success<Result> success, Failure failure,
                    Completion completion);

  // {"X-Access-Token": the stored API token}, or empty when no token is stored.
  static net::HeaderFields authTokenHeaders();
  // Ends the sign-in after a 401 on PUT, multipart PUT or PATCH.
  static void deal401Code();

 private:
  using RawSuccess = std::function<void(int, const net::HeaderFields&, net::Body)>;
  // Sends through QVHTTPTool with the verb's failure path: PUT and PATCH
  // answered with 401 end the sign-in and tell the caller nothing; every other
  // failure reaches failure, then completion.
  static void send(net::Method method, const QString& url, const net::HeaderFields& headers,
                   const net::Params& parameters, const net::FilePart* file, RawSuccess success,
                   Failure failure, Completion completion);
  template <class Result>
  static RawSuccess successHandler(int successStatus, Success<Result> success,
                                   Completion completion);
};
