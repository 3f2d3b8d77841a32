#pragma once

#include <boost/json/fwd.hpp>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace jsonmap::detail {

// The deepest nesting of objects and arrays that is parsed or mapped. Server bodies nest a
// handful of levels; the limit keeps hostile input from exhausting the stack.
inline constexpr int kMaxDepth = 64;

class TextValue;

// Reads `from` into one member of the record at `record`; answers whether it assigned.
using Setter = bool (*)(void* record, const boost::json::value& from, int depth);
// The same from a value of a body's text (text_mapper.h).
using TextSetter = bool (*)(void* record, TextValue& from, int depth);

struct Member {
  std::string_view name;
  Setter set;
  TextSetter setText;
  // A member of a scalar type is read by the text path where it stands in the record, without a
  // call through setText per value: `slot` is its type's place in ScalarSlots (readers.h) plus
  // one, 0 for any other type; `offset` is where it stands.
  std::uint8_t slot = 0;
  std::size_t offset = 0;
};

// The described members of one record type, looked up by JSON key. Built once per type and
// never changed afterwards, so any number of threads may use it at once.
class MemberTable {
 public:
  explicit MemberTable(std::vector<Member> members);

  const Member* find(std::string_view key) const;
  std::size_t size() const { return members_.size(); }
  // The position of a member that find answered, 0 … size() − 1.
  std::size_t indexOf(const Member* member) const {
    return static_cast<std::size_t>(member - members_.data());
  }
  // Walks the keys of a JSON object once and hands each known key's value to its member.
  void fill(const boost::json::value& object, void* record, int depth) const;

 private:
  std::vector<Member> members_;
  std::vector<std::uint32_t> slots_;  // open addressing; 0 = empty, else index + 1
  std::uint64_t mask_ = 0;
};

bool isObject(const boost::json::value& v);
bool isArray(const boost::json::value& v);
std::size_t arraySize(const boost::json::value& array);
const boost::json::value& arrayItem(const boost::json::value& array, std::size_t index);

}  // namespace jsonmap::detail
