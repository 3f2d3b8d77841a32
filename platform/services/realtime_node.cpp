#include "platform/services/realtime_node.h"

#include <array>
#include <boost/json/value.hpp>
#include <string_view>

#include "platform/json/coerce.h"
#include "platform/json/parse.h"
#include "platform/services/realtime_tree.h"

namespace svc::realtime {
namespace {

// The text is JSON already checked, so the scan only finds where things end: it never judges.
using jsonmap::isJsonSpace;

std::size_t skipSpace(std::string_view text, std::size_t at) {
  while (at < text.size() && isJsonSpace(text[at]))
    ++at;
  return at;
}

// From the opening quote to just past the closing one; `escaped` tells whether a backslash was
// inside.
std::size_t skipString(std::string_view text, std::size_t at, bool& escaped) {
  for (++at; at < text.size(); ++at) {
    if (text[at] == '"') return at + 1;
    if (text[at] == '\\') {
      escaped = true;
      ++at;
    }
  }
  return text.size();
}

// The bytes the scan stops at inside an object or array.
constexpr std::array<bool, 256> kStructural = [] {
  std::array<bool, 256> table{};
  for (const unsigned char c : {'"', '{', '}', '[', ']'})
    table[c] = true;
  return table;
}();

std::size_t skipValue(std::string_view text, std::size_t at) {
  bool escaped = false;
  if (text[at] == '"') return skipString(text, at, escaped);
  if (text[at] != '{' && text[at] != '[') {
    while (at < text.size() && text[at] != ',' && text[at] != '}' && text[at] != ']' &&
           !isJsonSpace(text[at]))
      ++at;
    return at;
  }
  int depth = 0;
  while (at < text.size()) {
    const char c = text[at];
    if (!kStructural[static_cast<unsigned char>(c)]) {
      ++at;
    } else if (c == '"') {
      at = skipString(text, at, escaped);
    } else if (c == '{' || c == '[') {
      ++depth;
      ++at;
    } else if (--depth == 0) {
      return at + 1;
    } else {
      ++at;
    }
  }
  return at;
}

struct Piece {
  std::string_view key;  // as written, without its quotes; empty for an array's element
  std::size_t begin;
  std::size_t end;
};

// The members the check found, as pieces of `text`; false when a key is written with escapes.
bool piecesOf(const std::vector<jsonmap::detail::TextMember>& members, std::string_view text,
              std::vector<Piece>& pieces) {
  pieces.reserve(members.size());
  for (const auto& member : members) {
    if (member.key.find('\\') != std::string_view::npos) return false;
    const auto begin = std::size_t(member.value.data() - text.data());
    pieces.push_back({member.key, begin, begin + member.value.size()});
  }
  return true;
}

// The members of the object or elements of the array the text holds; false when a key is written
// with escapes.
bool scanPieces(std::string_view text, std::vector<Piece>& pieces, bool& object) {
  std::size_t at = skipSpace(text, 0);
  object = at < text.size() && text[at] == '{';
  if (at == text.size() || (text[at] != '{' && text[at] != '[')) return true;
  at = skipSpace(text, at + 1);
  while (at < text.size() && text[at] != '}' && text[at] != ']') {
    std::string_view key;
    if (object) {
      bool escaped = false;
      const std::size_t keyEnd = skipString(text, at, escaped);
      if (escaped) return false;
      key = text.substr(at + 1, keyEnd - at - 2);
      at = skipSpace(text, skipSpace(text, keyEnd) + 1);  // past the colon
    }
    const std::size_t end = skipValue(text, at);
    pieces.push_back({key, at, end});
    at = skipSpace(text, end);
    if (at < text.size() && text[at] == ',') at = skipSpace(text, at + 1);
  }
  return true;
}

}  // namespace

std::shared_ptr<const boost::json::value> NodeValue::toDocument() const {
  return text ? text->document() : document;
}

NodeText::NodeText(QByteArray buffer, qsizetype begin, qsizetype end)
    : buffer_(std::move(buffer)), begin_(begin), end_(end) {}

NodeText::NodeText(QByteArray buffer, qsizetype begin, qsizetype end,
                   std::vector<jsonmap::detail::TextMember> members,
                   jsonmap::detail::TextRecordFn readObject)
    : buffer_(std::move(buffer)),
      begin_(begin),
      end_(end),
      members_(std::move(members)),
      childRecordsBy_(readObject) {
  if (!readObject) return;
  childRecords_.reserve(members_->size());
  for (auto& member : *members_)
    childRecords_.push_back(std::move(member.record));
}

QByteArrayView NodeText::text() const {
  return QByteArrayView(buffer_).sliced(begin_, end_ - begin_);
}

QByteArray NodeText::paddedText() const {
  return jsonmap::paddedBody(text());
}

std::shared_ptr<const boost::json::value> NodeText::document() const {
  std::call_once(documentBuilt_, [this] {
    document_ =
        jsonmap::parse(QByteArray::fromRawData(buffer_.constData() + begin_, end_ - begin_));
  });
  return document_;
}

QString NodeText::Child::key() const {
  return element ? QString::number(written) : QString::fromUtf8(keyText);
}

const std::vector<NodeText::Child>* NodeText::children() const {
  std::call_once(childrenFound_, [this] {
    const QByteArrayView whole = text();
    const std::string_view wholeText(whole.data(), std::size_t(whole.size()));
    std::vector<Piece> pieces;
    bool object = bool(members_);
    if (members_ ? !piecesOf(*members_, wholeText, pieces) : !scanPieces(wholeText, pieces, object))
      return;
    std::vector<std::size_t> order;
    if (object) {
      std::vector<std::string_view> keys;
      keys.reserve(pieces.size());
      for (const Piece& piece : pieces)
        keys.push_back(piece.key);
      order = childOrder(keys);
    }
    // The children's texts in one block, which each child shares: a few allocations, not hundreds.
    const std::shared_ptr<std::optional<NodeText>[]> texts(
        new std::optional<NodeText>[pieces.size()]);
    std::vector<Child> children;
    children.reserve(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      const std::size_t at = object ? order[i] : i;
      // A key given twice. Keys without escapes in checked text are the same text when they are
      // the same bytes.
      if (i > 0 && object && pieces[at].key == pieces[order[i - 1]].key) return;
      const NodeText& value = texts[i].emplace(buffer_, begin_ + qsizetype(pieces[at].begin),
                                               begin_ + qsizetype(pieces[at].end));
      children.push_back({QByteArrayView(pieces[at].key.data(), qsizetype(pieces[at].key.size())),
                          std::shared_ptr<const NodeText>(texts, &value), at, !object});
    }
    children_ = std::move(children);
  });
  return children_ ? &*children_ : nullptr;
}

std::optional<std::vector<std::shared_ptr<void>>> NodeText::takeChildRecords(
    jsonmap::detail::TextRecordFn read) const {
  if (!read || read != childRecordsBy_ || !children() || childRecordsTaken_.exchange(true))
    return std::nullopt;
  std::vector<std::shared_ptr<void>> records;
  records.reserve(children_->size());
  for (const Child& child : *children_)
    records.push_back(std::move(childRecords_[child.written]));
  return records;
}

}  // namespace svc::realtime
