/*
 * Keeps a JSON body as text and turns it into a document when one is first asked for, next to
 * small lookups for header fields and method names. Copies of a Body share one State, so a
 * document built through one copy serves the others.
 */
#include "platform/net/types.h"

#include <boost/json/value.hpp>
#include <mutex>

#include "platform/json/parse.h"

namespace net {

struct Body::State {
  QByteArray text;
  mutable std::once_flag parsed;
  mutable std::shared_ptr<const boost::json::value> value;
};

Body::Body(std::shared_ptr<const boost::json::value> value) {
  if (!value) return;
  state_ = std::make_shared<State>();
  // Uses up the flag, so that get() returns this document instead of parsing the text, which was
  // not set.
  std::call_once(state_->parsed, [&] { state_->value = std::move(value); });
}

Body Body::fromText(QByteArray text) {
  Body body;
  body.state_ = std::make_shared<State>();
  body.state_->text = std::move(text);
  return body;
}

const boost::json::value* Body::get() const {
  if (!state_) return nullptr;
  // Threads that ask at the same time wait here for a single parse.
  std::call_once(state_->parsed, [state = state_.get()] {
    state->value = jsonmap::parse(state->text);
    // The text was judged an object or array when it arrived; should it not parse after all,
    // the body reads as an empty object rather than as none.
    if (!state->value) state->value = std::make_shared<const boost::json::value>(boost::json::object());
  });
  return state_->value.get();
}

const QByteArray& Body::text() const {
  static const QByteArray none;
  return state_ ? state_->text : none;
}

std::optional<QString> headerValue(const HeaderFields& fields, const QString& name) {
  for (const auto& [key, value] : fields) {
    // The map is sorted with case, so if both "Content-Type" and "content-type" are present, the
    // capitalised one wins.
    if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
  }
  return std::nullopt;
}

QByteArray methodName(Method method) {
  switch (method) {
    case Method::Get:
      return "GET";
    case Method::Post:
      return "POST";
    case Method::Put:
      return "PUT";
    case Method::Delete:
      return "DELETE";
    case Method::Patch:
      return "PATCH";
  }
  return "GET";
}

}  // namespace net
