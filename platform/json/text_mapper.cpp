#include "platform/json/text_mapper.h"

#include <simdjson.h>

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <boost/json/parse.hpp>
#include <boost/json/value.hpp>
#include <cstdint>
#include <limits>
#include <new>
#include <optional>

#include "platform/json/coerce.h"
#include "platform/json/member_table.h"
#include "platform/json/parse.h"

namespace jsonmap::detail {

namespace ondemand = simdjson::ondemand;

// Thrown where the text path cannot read a body as the document path would; caught by the entry
// points, which then answer "give up".
struct GiveUp {};

static_assert(kBodyPadding >= simdjson::SIMDJSON_PADDING);

namespace {

// A parser kept per thread serves the bodies up to this size; a larger body gets a parser of its
// own, freed with it, so no thread keeps a large body's buffers.
constexpr std::size_t kKeptParserCapacity = 1 << 20;

template <class T>
T checked(simdjson::simdjson_result<T>&& result) {
  T value{};
  if (std::move(result).get(value) != simdjson::SUCCESS) throw GiveUp{};
  return value;
}

}  // namespace

class TextValue {
 public:
  TextValue(ondemand::value value, ondemand::document& document, const char* bodyEnd, int nesting)
      : value_(value), document_(document), bodyEnd_(bodyEnd), nesting_(nesting) {
    if (nesting_ > kFastDepth) throw GiveUp{};
  }

  ondemand::json_type type() {
    if (!type_) type_ = checked(value_.type());
    return *type_;
  }
  ondemand::value& value() { return value_; }
  ondemand::document& document() { return document_; }
  const char* bodyEnd() const { return bodyEnd_; }
  // A value inside this one.
  TextValue child(ondemand::value value) {
    return TextValue(value, document_, bodyEnd_, nesting_ + 1);
  }
  int nesting() const { return nesting_; }
  bool consumed() const { return consumed_; }
  void consume() { consumed_ = true; }

 private:
  ondemand::value value_;
  ondemand::document& document_;
  const char* bodyEnd_;
  int nesting_;
  std::optional<ondemand::json_type> type_;
  bool consumed_ = false;
};

namespace {

boost::json::value numberOf(TextValue& from);

// Reads a value that no member takes, checking it as the document path's parser would.
void passOver(TextValue& value) {
  value.consume();
  switch (value.type()) {
    case ondemand::json_type::object:
      for (auto item : checked(value.value().get_object())) {
        ondemand::field field = checked(std::move(item));
        checked(field.unescaped_key());
        TextValue child = value.child(field.value());
        passOver(child);
      }
      return;
    case ondemand::json_type::array:
      for (auto item : checked(value.value().get_array())) {
        TextValue child = value.child(checked(std::move(item)));
        passOver(child);
      }
      return;
    case ondemand::json_type::string:
      checked(value.value().get_string());
      return;
    case ondemand::json_type::number:
      numberOf(value);
      return;
    case ondemand::json_type::boolean:
      checked(value.value().get_bool());
      return;
    case ondemand::json_type::null:
      if (!checked(value.value().is_null())) throw GiveUp{};
      return;
  }
  throw GiveUp{};
}

// Decimals whose reading differs between the two parsers go the document path: more digits
// than a 64-bit mantissa holds (simdjson's getter misread "0.1111111111111111111111111111112"
// as 1.79e-12, and the document's parser rounds those its own way), and exponents past a
// double's range (the document's parser reads 0e999 as no number).
bool readsItsOwnWay(std::string_view token) {
  const std::size_t exponent = std::min(token.find_first_of("eE"), token.size());
  const auto digits = [](std::string_view part) {
    return std::count_if(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (digits(token.substr(0, exponent)) > 19) return true;
  const std::string_view power = token.substr(exponent);
  const std::size_t first = power.find_first_not_of("eE+-0");
  return first != std::string_view::npos && digits(power.substr(first)) > 2;
}

// A number as the document path holds it: int64, uint64 or double. Told from the token, as that
// parser tells them apart: with a fraction or an exponent a double; else an integer, which goes
// the document path when it is beyond 64 bits (the document holds it as a double).
boost::json::value numberOf(TextValue& from) {
  from.consume();
  ondemand::value& value = from.value();
  const std::string_view token = value.raw_json_token();
  if (token.find_first_of(".eE") != std::string_view::npos) {
    if (readsItsOwnWay(token)) throw GiveUp{};
    return boost::json::value(checked(value.get_double()));
  }
  if (!token.empty() && token.front() == '-') return boost::json::value(checked(value.get_int64()));
  const std::uint64_t integer = checked(value.get_uint64());
  if (integer <= std::uint64_t(std::numeric_limits<std::int64_t>::max()))
    return boost::json::value(std::int64_t(integer));
  return boost::json::value(integer);
}

template <class Out>
bool readScalar(TextValue& from, Out& out) {
  switch (from.type()) {
    case ondemand::json_type::string: {
      from.consume();
      return coerceString(checked(from.value().get_string()), out);
    }
    case ondemand::json_type::number:
      return coerce(numberOf(from), out);
    case ondemand::json_type::boolean:
      from.consume();
      return coerce(boost::json::value(checked(from.value().get_bool())), out);
    default:
      return false;
  }
}

// The text of the value just consumed, from `begin`: up to its last closing bracket.
std::string_view consumedText(ondemand::document& document, const char* begin, char close,
                              const char* bodyEnd) {
  const char* end = bodyEnd;
  const char* location = nullptr;
  if (document.current_location().get(location) == simdjson::SUCCESS && location > begin)
    end = location;
  while (end > begin && end[-1] != close)
    --end;
  if (end == begin) throw GiveUp{};
  return {begin, static_cast<std::size_t>(end - begin)};
}

std::optional<boost::json::value> parseValueText(std::string_view text) {
  boost::json::parse_options options;
  options.max_depth = kFastDepth;
  boost::json::error_code error;
  boost::json::value parsed = boost::json::parse(text, error, boost::json::storage_ptr(), options);
  if (error) return std::nullopt;
  return parsed;
}

// The padded view simdjson reads: the body's own buffer when it has room past its end, else a
// padded copy.
struct PaddedBody {
  explicit PaddedBody(const QByteArray& body) {
    const auto size = static_cast<std::size_t>(body.size());
    const auto capacity = static_cast<std::size_t>(body.capacity());
    // A body over borrowed bytes (QByteArray::fromRawData) has no capacity of its own.
    if (capacity < size + simdjson::SIMDJSON_PADDING) {
      copy = simdjson::padded_string(body.constData(), size);
      view = copy;
    } else {
      view = simdjson::padded_string_view(body.constData(), size, capacity);
    }
  }
  simdjson::padded_string copy;
  simdjson::padded_string_view view;
};

// Whether the document has nothing after its root value (the document path refuses "{} {}").
bool atEnd(ondemand::document& document) {
  const char* location = nullptr;
  return document.current_location().get(location) == simdjson::OUT_OF_BOUNDS;
}

// The text path runs only where the on-demand parser this file is compiled for can run.
bool textPathRuns() {
#if defined(__x86_64__) && defined(__AVX2__)
  static const bool runs = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
                           __builtin_cpu_supports("pclmul");
  return runs;
#else
  return true;
#endif
}

ondemand::parser& keptParser() {
  thread_local ondemand::parser parser;
  return parser;
}

// Runs `read` on the body's document with a parser fit for its size.
template <class Read>
auto withDocument(const QByteArray& body, Read read) {
  if (!textPathRuns()) throw GiveUp{};
  const PaddedBody padded(body);
  std::optional<ondemand::parser> own;
  ondemand::parser* parser = &keptParser();
  if (padded.view.length() > kKeptParserCapacity) parser = &own.emplace(padded.view.length());
  ondemand::document document;
  if (parser->iterate(padded.view).get(document) != simdjson::SUCCESS) throw GiveUp{};
  return read(document, padded.view.data() + padded.view.length());
}

}  // namespace

bool textIsObject(TextValue& value) {
  return value.type() == ondemand::json_type::object;
}

bool textIsArray(TextValue& value) {
  return value.type() == ondemand::json_type::array;
}

bool readText(TextValue& from, QString& out) {
  return readScalar(from, out);
}
bool readText(TextValue& from, bool& out) {
  return readScalar(from, out);
}
bool readText(TextValue& from, int& out) {
  return readScalar(from, out);
}
bool readText(TextValue& from, qint64& out) {
  return readScalar(from, out);
}
bool readText(TextValue& from, double& out) {
  return readScalar(from, out);
}

bool readText(TextValue& from, boost::json::value& out) {
  std::string_view text;
  switch (from.type()) {
    case ondemand::json_type::object: {
      from.consume();
      text = checked(checked(from.value().get_object()).raw_json());
      break;
    }
    case ondemand::json_type::array: {
      from.consume();
      text = checked(checked(from.value().get_array()).raw_json());
      break;
    }
    case ondemand::json_type::null:
      return false;
    default:
      text = from.value().raw_json_token();
      passOver(from);
      break;
  }
  auto parsed = parseValueText(text);
  if (!parsed) throw GiveUp{};
  out = std::move(*parsed);
  return true;
}

void forEachTextElement(TextValue& array, int depth, void* context, TextElementFn element) {
  array.consume();
  for (auto item : checked(array.value().get_array())) {
    TextValue child = array.child(checked(std::move(item)));
    element(context, child, depth);
    if (!child.consumed()) passOver(child);
  }
}

void fillFromText(const MemberTable& table, TextValue& value, void* record, int depth,
                  TextObject* object) {
  value.consume();
  const char* begin = nullptr;
  if (object) begin = value.value().raw_json_token().data();
  // A member's key given twice: the document keeps the last value alone, which this path,
  // filling as it reads, does not; such a body goes the document path.
  std::vector<bool> seen(table.size() > 64 ? table.size() : 0);
  std::uint64_t seenFirst64 = 0;
  const auto firstTime = [&](const Member* member) {
    const std::size_t index = table.indexOf(member);
    if (index < 64) {
      const std::uint64_t bit = std::uint64_t(1) << index;
      if (seenFirst64 & bit) return false;
      seenFirst64 |= bit;
      return true;
    }
    if (seen[index]) return false;
    seen[index] = true;
    return true;
  };
  for (auto item : checked(value.value().get_object())) {
    ondemand::field field = checked(std::move(item));
    const std::string_view key = checked(field.unescaped_key());
    if (object) object->keys.emplace_back(key);
    TextValue child = value.child(field.value());
    const Member* member = table.find(key);
    if (member && !firstTime(member)) throw GiveUp{};
    if (member && child.type() != ondemand::json_type::null) member->setText(record, child, depth);
    if (!child.consumed()) passOver(child);
  }
  if (object) object->text = consumedText(value.document(), begin, '}', value.bodyEnd());
}

std::shared_ptr<void> mapBodyText(const QByteArray& body, TextRootFn map, bool& gaveUp) {
  gaveUp = false;
  try {
    return withDocument(body, [map](ondemand::document& document, const char* end) {
      if (checked(document.type()) != ondemand::json_type::object) return std::shared_ptr<void>();
      TextValue root(checked(document.get_value()), document, end, 1);
      std::shared_ptr<void> record = map(root);
      if (!root.consumed()) passOver(root);
      if (!atEnd(document)) throw GiveUp{};
      return record;
    });
  } catch (const GiveUp&) {
  } catch (const std::bad_alloc&) {
  }
  gaveUp = true;
  return nullptr;
}

TextVerdict judgeBodyText(const QByteArray& body) {
  try {
    return withDocument(body, [](ondemand::document& document, const char* end) {
      const ondemand::json_type type = checked(document.type());
      // A scalar body is rare and answered "no" either way: the document path tells.
      if (type != ondemand::json_type::object && type != ondemand::json_type::array) throw GiveUp{};
      TextValue root(checked(document.get_value()), document, end, 1);
      passOver(root);
      if (!atEnd(document)) throw GiveUp{};
      return TextVerdict::objectOrArray;
    });
  } catch (const GiveUp&) {
  } catch (const std::bad_alloc&) {
  }
  return TextVerdict::cannotTell;
}

}  // namespace jsonmap::detail
