#pragma once

#include <boost/json/fwd.hpp>
#include <memory>
#include <string_view>

namespace jsonmap {

namespace detail {
struct TextObject;
}

// The JSON object a record was just filled from, as the record's own after-mapping step sees
// it (see `didMapFromJson` in mapper.h): a value of a document, or an object of a body's text,
// whose keys are known at once and whose values are read into a value of their own the first
// time they are asked for.
class Source {
 public:
  explicit Source(const boost::json::value& object) : object_(&object) {}
  explicit Source(const detail::TextObject& text) : text_(&text) {}

  // Whether the object has the key, also when its value is null.
  bool contains(std::string_view key) const;
  // The value under the key, or null when the key is absent.
  const boost::json::value* find(std::string_view key) const;
  const boost::json::value& object() const;

 private:
  const boost::json::value* object_ = nullptr;
  const detail::TextObject* text_ = nullptr;
  mutable std::shared_ptr<const boost::json::value> parsed_;
};

}  // namespace jsonmap
