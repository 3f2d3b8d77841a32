#pragma once

#include <boost/json/fwd.hpp>
#include <string_view>

namespace jsonmap {

// The JSON object a record was just filled from, as the record's own after-mapping step sees
// it (see `didMapFromJson` in mapper.h).
class Source {
 public:
  explicit Source(const boost::json::value& object) : object_(object) {}

  // Whether the object has the key, also when its value is null.
  bool contains(std::string_view key) const { return find(key) != nullptr; }
  // The value under the key, or null when the key is absent.
  const boost::json::value* find(std::string_view key) const;
  const boost::json::value& object() const { return object_; }

 private:
  const boost::json::value& object_;
};

}  // namespace jsonmap
