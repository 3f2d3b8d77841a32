#pragma once

// The wrapper templates of QVBaseTool. Included by the request tools' sources
// only, since mapping a result record needs the JSON mapper.

#include <type_traits>

#include "app/core/QVBaseTool.h"
#include "platform/json/mapper.h"
#include "platform/runtime/dispatch.h"

template <class Result>
QVBaseTool::RawSuccess QVBaseTool::successHandler(int successStatus, Success<Result> success,
                                                  Completion completion) {
  if constexpr (std::is_same_v<Result, QVNoResultClass>) {
    return [completion = std::move(completion)](int, const net::HeaderFields&, net::Body) {
      if (completion) completion();
    };
  } else {
    return [successStatus, success = std::move(success), completion = std::move(completion)](
               int status, const net::HeaderFields& headerFields, net::Body body) {
      if (success && status == successStatus) {
        // Completion runs first, synchronously; success follows once the record is built.
        rt::dispatch::globalThenMain(
            [body] { return jsonmap::mapObject<Result>(body.get()); },
            [success, headerFields, successStatus](std::shared_ptr<Result> model) {
              success(successStatus, headerFields, std::move(model));
            });
      }
      if (completion) completion();
    };
  }
}

template <class Result>
void QVBaseTool::GET(const QString& url, const net::HeaderFields& headers,
                     const net::Params& parameters, Success<Result> success, Failure failure,
                     Completion completion) {
  send(net::Method::Get, url, headers, parameters, nullptr,
       successHandler<Result>(200, std::move(success), completion), std::move(failure), completion);
}

template <class Result>
void QVBaseTool::POST(const QString& url, const net::HeaderFields& headers,
                      const net::Params& parameters, Success<Result> success, Failure failure,
                      Completion completion) {
  send(net::Method::Post, url, headers, parameters, nullptr,
       successHandler<Result>(201, std::move(success), completion), std::move(failure), completion);
}

template <class Result>
void QVBaseTool::POST(const QString& url, const net::HeaderFields& headers,
                      const net::Params& parameters, const QByteArray& data, const QString& key,
                      const QString& fileName, const QString& mimeType, Success<Result> success,
                      Failure failure, Completion completion) {
  const net::FilePart file{data, key, fileName, mimeType};
  send(net::Method::Post, url, headers, parameters, &file,
       successHandler<Result>(201, std::move(success), completion), std::move(failure), completion);
}

template <class Result>
void QVBaseTool::DELETE(const QString& url, const net::HeaderFields& headers,
                        const net::Params& parameters, Success<Result> success, Failure failure,
                        Completion completion) {
  send(net::Method::Delete, url, headers, parameters, nullptr,
       successHandler<Result>(200, std::move(success), completion), std::move(failure), completion);
}

template <class Result>
void QVBaseTool::PUT(const QString& url, const net::HeaderFields& headers,
                     const net::Params& parameters, Success<Result> success, Failure failure,
                     Completion completion) {
  send(net::Method::Put, url, headers, parameters, nullptr,
       successHandler<Result>(200, std::move(success), completion), std::move(failure), completion);
}

template <class Result>
void QVBaseTool::PUT(const QString& url, const net::HeaderFields& headers,
                     const net::Params& parameters, const QByteArray& data, const QString& key,
                     const QString& fileName, const QString& mimeType, Success<Result> success,
                     Failure failure, Completion completion) {
  const net::FilePart file{data, key, fileName, mimeType};
  send(net::Method::Put, url, headers, parameters, &file,
       successHandler<Result>(200, std::move(success), completion), std::move(failure), completion);
}

template <class Result>
void QVBaseTool::PATCH(const QString& url, const net::HeaderFields& headers,
                       const net::Params& parameters, Success<Result> success, Failure failure,
                       Completion completion) {
  send(net::Method::Patch, url, headers, parameters, nullptr,
       successHandler<Result>(200, std::move(success), completion), std::move(failure), completion);
}
