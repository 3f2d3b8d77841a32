#include "platform/json/mapper.h"

#include <QByteArray>
#include <boost/json/value.hpp>
#include <cstring>

#include "platform/json/text_mapper.h"

namespace jsonmap {
namespace {

// Member keys are short and few: their length and their first and last eight bytes tell them
// apart, at a fraction of the cost of hashing every byte.
std::uint64_t hashKey(std::string_view key) {
  const std::size_t size = key.size();
  std::uint64_t head = 0;
  std::uint64_t tail = 0;
  if (size >= 8) {
    std::memcpy(&head, key.data(), 8);
    std::memcpy(&tail, key.data() + size - 8, 8);
  } else if (size > 0) {
    std::memcpy(&head, key.data(), size);
  }
  const std::uint64_t hash =
      (head * 0x9e3779b97f4a7c15ull) ^ ((tail + size) * 0xc2b2ae3d27d4eb4full);
  // The table masks the low bits, which a product takes from the low bits of its factors alone.
  return hash ^ (hash >> 32) ^ (hash >> 47);
}

}  // namespace

bool Source::contains(std::string_view key) const {
  if (text_) {
    for (const std::string& seen : text_->keys)
      if (seen == key) return true;
    return false;
  }
  return find(key) != nullptr;
}

const boost::json::value* Source::find(std::string_view key) const {
  const auto* object = this->object().if_object();
  if (!object) return nullptr;
  return object->if_contains(key);
}

const boost::json::value& Source::object() const {
  if (object_) return *object_;
  if (!parsed_) {
    // The text was read once already: it parses. Its values are read as the document path
    // reads them.
    parsed_ = parse(
        QByteArray::fromRawData(text_->text.data(), static_cast<qsizetype>(text_->text.size())));
    if (!parsed_) parsed_ = std::make_shared<const boost::json::value>();
  }
  return *parsed_;
}

namespace detail {

MemberTable::MemberTable(std::vector<Member> members) : members_(std::move(members)) {
  std::size_t capacity = 4;
  while (capacity < members_.size() * 2)
    capacity *= 2;
  slots_.assign(capacity, 0);
  mask_ = capacity - 1;
  for (std::size_t i = 0; i < members_.size(); ++i) {
    std::uint64_t slot = hashKey(members_[i].name) & mask_;
    while (slots_[slot] != 0)
      slot = (slot + 1) & mask_;
    slots_[slot] = static_cast<std::uint32_t>(i + 1);
  }
}

const Member* MemberTable::find(std::string_view key) const {
  std::uint64_t slot = hashKey(key) & mask_;
  while (const std::uint32_t entry = slots_[slot]) {
    const Member& member = members_[entry - 1];
    if (member.name == key) return &member;
    slot = (slot + 1) & mask_;
  }
  return nullptr;
}

void MemberTable::fill(const boost::json::value& object, void* record, int depth) const {
  for (const auto& item : object.get_object()) {
    if (item.value().is_null()) continue;
    if (const Member* member = find(item.key())) member->set(record, item.value(), depth);
  }
}

bool isObject(const boost::json::value& v) {
  return v.is_object();
}
bool isArray(const boost::json::value& v) {
  return v.is_array();
}
std::size_t arraySize(const boost::json::value& array) {
  return array.get_array().size();
}

const boost::json::value& arrayItem(const boost::json::value& array, std::size_t index) {
  return array.get_array()[index];
}

}  // namespace detail
}  // namespace jsonmap
