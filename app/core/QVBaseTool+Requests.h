/*
 * Turns typed calls for the HTTP verbs into one untyped request path. A verb template packs its
 * arguments into a Request, with 201 for POST and 200 for the other verbs, and passes it to the
 * typed send. That function wraps the mapping and the success callback into blocks that speak of
 * std::shared_ptr<void>, then calls the two-argument send, which therefore needs no knowledge of
 * Result. Callbacks are moved along at each step, so a wrapper must not use them after handing
 * them on.
 */
#pragma once

// The wrapper templates of QVBaseTool. Included by the request tools' sources
// only, since mapping a result record needs the JSON mapper.

#include <type_traits>

#include "app/core/QVBaseTool.h"
#include "platform/json/mapper.h"

// The record of a body: from its text, without a document (jsonmap::mapBody), when it has one.
template <class Result>
std::shared_ptr<Result> mapBodyRecord(const net::Body& body) {
  // Without a body the record is null, and neither mapper is called.
  if (!body) return nullptr;
  if (!body.text().isEmpty()) return jsonmap::mapBody<Result>(body.text());
  // Reached only when the body has no text; the record is then mapped from what get() returns.
  return jsonmap::mapObject<Result>(body.get());
}

template <class Result>
void QVBaseTool::send(Request request, Success<Result> success, Failure failure,
                      Completion completion) {
  Blocks blocks{.failure = std::move(failure), .completion = std::move(completion)};
  // For QVNoResultClass this block is compiled out, so no mapper is instantiated for it and only
  // failure and completion go on.
  if constexpr (!std::is_same_v<Result, QVNoResultClass>) {
    // An empty success leaves map unset as well, so no mapping is requested for a record that
    // nobody would receive.
    if (success) {
      // Result is fixed when the template is instantiated, so the lambda captures nothing. The
      // std::shared_ptr<void> it returns still destroys the record as a Result.
      blocks.map = [](const net::Body& body) -> std::shared_ptr<void> {
        return mapBodyRecord<Result>(body);
      };
      blocks.success = [success = std::move(success)](int status,
                                                      const net::HeaderFields& headerFields,
                                                      std::shared_ptr<void> model) {
        // The cast is unchecked and holds only because map above made the record with the same
        // Result; change the two together. A null record stays null through it.
        success(status, headerFields, std::static_pointer_cast<Result>(std::move(model)));
      };
    }
  }
  send(std::move(request), std::move(blocks));
}

template <class Result>
void QVBaseTool::GET(const QString& url, const net::HeaderFields& headers,
                     const net::Params& parameters, Success<Result> success, Failure failure,
                     Completion completion, const QString& requiredRecord) {
  // The braces fill Request by position: method, status number, URL, headers, parameters, file
  // part, required record. A field inserted into or moved within Request has to be followed in
  // every verb here. std::nullopt marks a request without a file.
  send<Result>({net::Method::Get, 200, url, headers, parameters, std::nullopt, requiredRecord},
               std::move(success), std::move(failure), std::move(completion));
}

template <class Result>
void QVBaseTool::POST(const QString& url, const net::HeaderFields& headers,
                      const net::Params& parameters, Success<Result> success, Failure failure,
                      Completion completion, const QString& requiredRecord) {
  send<Result>({net::Method::Post, 201, url, headers, parameters, std::nullopt, requiredRecord},
               std::move(success), std::move(failure), std::move(completion));
}

template <class Result>
void QVBaseTool::POST(const QString& url, const net::HeaderFields& headers,
                      const net::Params& parameters, const QByteArray& data, const QString& key,
                      const QString& fileName, const QString& mimeType, Success<Result> success,
                      Failure failure, Completion completion, const QString& requiredRecord) {
  // The file part takes the slot that the plain overload fills with std::nullopt; the parameters
  // are still passed beside it.
  send<Result>({net::Method::Post, 201, url, headers, parameters,
                net::FilePart{data, key, fileName, mimeType}, requiredRecord},
               std::move(success), std::move(failure), std::move(completion));
}

template <class Result>
void QVBaseTool::DELETE(const QString& url, const net::HeaderFields& headers,
                        const net::Params& parameters, Success<Result> success, Failure failure,
                        Completion completion, const QString& requiredRecord) {
  // The parameters travel in the same field as for GET; which part of the request carries them is
  // not decided here.
  send<Result>({net::Method::Delete, 200, url, headers, parameters, std::nullopt, requiredRecord},
               std::move(success), std::move(failure), std::move(completion));
}

template <class Result>
void QVBaseTool::PUT(const QString& url, const net::HeaderFields& headers,
                     const net::Params& parameters, Success<Result> success, Failure failure,
                     Completion completion, const QString& requiredRecord) {
  send<Result>({net::Method::Put, 200, url, headers, parameters, std::nullopt, requiredRecord},
               std::move(success), std::move(failure), std::move(completion));
}

template <class Result>
void QVBaseTool::PUT(const QString& url, const net::HeaderFields& headers,
                     const net::Params& parameters, const QByteArray& data, const QString& key,
                     const QString& fileName, const QString& mimeType, Success<Result> success,
                     Failure failure, Completion completion, const QString& requiredRecord) {
  // Differs from the plain PUT only in the file part, and from the POST upload in the method and
  // the 200.
  send<Result>({net::Method::Put, 200, url, headers, parameters,
                net::FilePart{data, key, fileName, mimeType}, requiredRecord},
               std::move(success), std::move(failure), std::move(completion));
}

template <class Result>
void QVBaseTool::PATCH(const QString& url, const net::HeaderFields& headers,
                       const net::Params& parameters, Success<Result> success, Failure failure,
                       Completion completion, const QString& requiredRecord) {
  send<Result>({net::Method::Patch, 200, url, headers, parameters, std::nullopt, requiredRecord},
               std::move(success), std::move(failure), std::move(completion));
}
