#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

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
//
// Every wrapper describes its request (method, success status, parameters or the
// parts of a multipart form, result record) and hands it to the one road, send():
// - a status other than the success status (or no success block, or no result
//   class) runs completion only; the success status runs completion at once and
//   success once the record is built on the global queue;
// - a request that requires a record (`requiredRecord`, such as the "user" of a
//   sign-in) whose answer does not hold that member as a JSON object fails:
//   failure(the status as received, header fields, error record, an error of the
//   domain kRecordErrorDomain), then completion;
// - failures run failure, then completion, except a 401 to PUT, multipart PUT or
//   PATCH, which runs deal401Code and tells the caller nothing;
// - mended: a 401 to a GET, POST or DELETE that carried the signed-in user's token
//   means that sign-in ended elsewhere (a sign-out on the service, a restarted
//   service): failure and completion run as for any failure, then deal401Code, so the
//   app signs out once instead of keeping a session whose every request fails;
// - a request sent by the screen kit carries a QVRequestTicket, which may drop
//   any of these blocks and hears when the request is over.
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

  // The error domain of a success status whose answer lacks the record the request requires.
  static constexpr char kRecordErrorDomain[] = "app.record";

  // `requiredRecord` (every verb): the member a success answer must hold as an object (empty:
  // none).
  template <class Result>
  static void GET(const QString& url, const net::HeaderFields& headers,
                  const net::Params& parameters, Success<Result> success, Failure failure,
                  Completion completion, const QString& requiredRecord = {});
  template <class Result>
  static void POST(const QString& url, const net::HeaderFields& headers,
                   const net::Params& parameters, Success<Result> success, Failure failure,
                   Completion completion, const QString& requiredRecord = {});
  template <class Result>
  static void POST(const QString& url, const net::HeaderFields& headers,
                   const net::Params& parameters, const QByteArray& data, const QString& key,
                   const QString& fileName, const QString& mimeType, Success<Result> success,
                   Failure failure, Completion completion, const QString& requiredRecord = {});
  template <class Result>
  static void DELETE(const QString& url, const net::HeaderFields& headers,
                     const net::Params& parameters, Success<Result> success, Failure failure,
                     Completion completion, const QString& requiredRecord = {});
  template <class Result>
  static void PUT(const QString& url, const net::HeaderFields& headers,
                  const net::Params& parameters, Success<Result> success, Failure failure,
                  Completion completion, const QString& requiredRecord = {});
  template <class Result>
  static void PUT(const QString& url, const net::HeaderFields& headers,
                  const net::Params& parameters, const QByteArray& data, const QString& key,
                  const QString& fileName, const QString& mimeType, Success<Result> success,
                  Failure failure, Completion completion, const QString& requiredRecord = {});
  template <class Result>
  static void PATCH(const QString& url, const net::HeaderFields& headers,
                    const net::Params& parameters, Success<Result> success, Failure failure,
                    Completion completion, const QString& requiredRecord = {});

  // {"X-Access-Token": the signed-in user's token (QVAccessToken)}, or empty when there is
  // none.
  static net::HeaderFields authTokenHeaders();
  // Ends the sign-in after a 401 on PUT, multipart PUT or PATCH, or on a request that carried
  // the token: HUD "登录失效", the sign-out when signed in, then "QV_Unauthorized".
  static void deal401Code();

 private:
  // One request as a wrapper describes it.
  struct Request {
    Request(net::Method method, int successStatus, QString url, net::HeaderFields headers,
            net::Params parameters, std::optional<net::FilePart> file = std::nullopt,
            QString requiredRecord = {})
        : method(method),
          successStatus(successStatus),
          url(std::move(url)),
          headers(std::move(headers)),
          parameters(std::move(parameters)),
          file(std::move(file)),
          requiredRecord(std::move(requiredRecord)) {}

    net::Method method;
    int successStatus;
    QString url;
    net::HeaderFields headers;
    net::Params parameters;
    std::optional<net::FilePart> file;  // set: a multipart form
    QString requiredRecord;
  };
  // The caller's blocks, with the result record's type erased.
  struct Blocks {
    // Builds the result record from a body; null when the caller wants none.
    std::shared_ptr<void> (*map)(const net::Body& body) = nullptr;
    std::function<void(int, const net::HeaderFields&, std::shared_ptr<void>)> success;
    Failure failure;
    Completion completion;
  };

  template <class Result>
  static void send(Request request, Success<Result> success, Failure failure,
                   Completion completion);
  static void send(Request request, Blocks blocks);
};
