#include "platform/json/text_mapper.h"

#include <simdjson.h>

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <array>
#include <boost/json/parse.hpp>
#include <boost/json/value.hpp>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/json/coerce.h"
#include "platform/json/member_table.h"
#include "platform/json/parse.h"
#include "platform/json/readers.h"
#include "platform/json/recent_texts.h"

namespace jsonmap::detail {

namespace ondemand = simdjson::ondemand;

static_assert(kBodyPadding >= simdjson::SIMDJSON_PADDING);

namespace {

// Thrown where the text path cannot read a body as the document path would; caught by the entry
// points, which then answer "give up".
struct GiveUp {};

// Out of line, so that the reading around a check stays small enough to inline.
[[noreturn, gnu::noinline, gnu::cold]] void giveUp() {
  throw GiveUp{};
}

// A parser kept per thread serves the bodies up to this size; a larger body gets a parser of its
// own, freed with it, so no thread keeps a large body's buffers.
constexpr std::size_t kKeptParserCapacity = 1 << 20;

template <class T>
T checked(simdjson::simdjson_result<T>&& result) {
  T value{};
  if (std::move(result).get(value) != simdjson::SUCCESS) giveUp();
  return value;
}

}  // namespace

// The kind of value a byte starts, as a table: the kinds of a record's values alternate, which a
// branch on the byte would keep guessing wrong.
constexpr std::uint8_t kNotAValue = 0xff;
constexpr auto kValueKinds = [] {
  std::array<std::uint8_t, 256> kinds{};
  kinds.fill(kNotAValue);
  const auto set = [&](char byte, ondemand::json_type type) {
    kinds[static_cast<unsigned char>(byte)] = static_cast<std::uint8_t>(type);
  };
  set('{', ondemand::json_type::object);
  set('[', ondemand::json_type::array);
  set('"', ondemand::json_type::string);
  set('n', ondemand::json_type::null);
  set('t', ondemand::json_type::boolean);
  set('f', ondemand::json_type::boolean);
  set('-', ondemand::json_type::number);
  for (char digit = '0'; digit <= '9'; ++digit)
    set(digit, ondemand::json_type::number);
  return kinds;
}();

class TextValue {
 public:
  // Inlined: a value handed over through memory stalls the read of its parts.
  [[gnu::always_inline]] TextValue(ondemand::value value, ondemand::document& document,
                                   const char* bodyEnd, int nesting)
      : value_(value), document_(document), bodyEnd_(bodyEnd), nesting_(nesting) {
    if (nesting_ > kFastDepth) giveUp();
    // Every value is asked its type at least once: its first byte tells it.
    const std::uint8_t kind =
        kValueKinds[static_cast<unsigned char>(value_.raw_json_token().front())];
    if (kind == kNotAValue) giveUp();
    type_ = static_cast<ondemand::json_type>(kind);
  }

  ondemand::json_type type() const { return type_; }
  ondemand::value& value() { return value_; }
  ondemand::document& document() { return document_; }
  const char* bodyEnd() const { return bodyEnd_; }
  // A value inside this one.
  [[gnu::always_inline]] TextValue child(ondemand::value value) {
    return TextValue(value, document_, bodyEnd_, nesting_ + 1);
  }
  int nesting() const { return nesting_; }
  bool consumed() const { return consumed_; }
  void consume() { consumed_ = true; }
  // Where a text read from this value is looked up and kept; null for none.
  RecentTexts* recentTexts() const { return recentTexts_; }
  void setRecentTexts(RecentTexts* texts) { recentTexts_ = texts; }

 private:
  ondemand::value value_;
  ondemand::document& document_;
  const char* bodyEnd_;
  int nesting_;
  ondemand::json_type type_;
  bool consumed_ = false;
  RecentTexts* recentTexts_ = nullptr;
};

namespace {

// A number as the document path holds it: a signed or an unsigned 64-bit integer, or a double.
struct TextNumber {
  enum class Kind { integer, unsignedInteger, real };
  Kind kind = Kind::integer;
  qint64 integer = 0;
  std::uint64_t unsignedInteger = 0;
  double real = 0;
  bool readBySimdjson = false;  // a real of a shape plainNumber does not read
};

void passOverNumber(TextValue& from);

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
      passOverNumber(value);
      return;
    case ondemand::json_type::boolean:
      checked(value.value().get_bool());
      return;
    case ondemand::json_type::null:
      if (!checked(value.value().is_null())) giveUp();
      return;
  }
  giveUp();
}

// How the document path reads a number's token, told in one pass over it: with a fraction or an
// exponent a double, else an integer.
//
// Decimals whose reading differs between the two parsers go the document path (`ownWay`): more
// digits than a 64-bit mantissa holds (simdjson's getter misread
// "0.1111111111111111111111111111112" as 1.79e-12, and the document's parser rounds those its
// own way), and exponents past a double's range (the document's parser reads 0e999 as no number).
struct NumberToken {
  bool decimal = false;
  bool ownWay = false;
};

NumberToken numberToken(std::string_view token) {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  NumberToken shape;
  std::size_t i = 0;
  int digits = 0;
  for (; i < token.size() && token[i] != 'e' && token[i] != 'E'; ++i) {
    if (isDigit(token[i]))
      ++digits;
    else if (token[i] == '.')
      shape.decimal = true;
  }
  if (i == token.size()) {
    shape.ownWay = shape.decimal && digits > 19;
    return shape;
  }
  shape.decimal = true;
  while (i < token.size() && (token[i] == 'e' || token[i] == 'E' || token[i] == '+' ||
                              token[i] == '-' || token[i] == '0'))
    ++i;
  int powerDigits = 0;
  for (; i < token.size(); ++i)
    powerDigits += isDigit(token[i]);
  shape.ownWay = digits > 19 || powerDigits > 2;
  return shape;
}

// The token of a number in the shape most bodies write, read in one pass: an integer of at most
// 18 digits, or a decimal of at most 15 digits without an exponent. Such a decimal is the quotient
// of two doubles that hold their integers exactly, so one division rounds it correctly, as
// simdjson's reading does. Nothing for any other token, which simdjson reads (and checks); with
// `longDecimal`, tells whether the token is a decimal of 16 to 19 digits without an exponent,
// which both parsers take.
[[gnu::always_inline]] inline std::optional<TextNumber> plainNumber(std::string_view token,
                                                                    bool* longDecimal = nullptr) {
  static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const auto digitAt = [](const char* at) { return static_cast<unsigned>(*at - '0'); };
  const char* at = token.data();
  const char* const end = at + token.size();
  const bool negative = at != end && *at == '-';
  at += negative;
  if (at == end || digitAt(at) > 9) return std::nullopt;
  std::uint64_t mantissa = 0;
  int digits = 0;  // from the first that is not a leading zero
  const bool leadingZero = *at == '0';
  if (leadingZero) {
    ++at;  // a leading zero stands alone
  } else {
    for (; at != end && digitAt(at) <= 9; ++at, ++digits)
      mantissa = mantissa * 10 + digitAt(at);
  }
  int fractionDigits = -1;
  if (at != end && *at == '.') {
    const char* const fraction = ++at;
    for (; at != end && digitAt(at) <= 9; ++at, ++digits)
      mantissa = mantissa * 10 + digitAt(at);
    fractionDigits = static_cast<int>(at - fraction);
    if (fractionDigits == 0) return std::nullopt;
  }
  while (at != end && isJsonSpace(*at))
    ++at;
  if (at != end) return std::nullopt;  // an exponent, a stray byte, a digit after a leading zero
  TextNumber number;
  if (fractionDigits < 0) {
    if (digits > 18) return std::nullopt;
    number.integer = static_cast<qint64>(mantissa);
    if (negative) number.integer = -number.integer;
    return number;
  }
  if (digits > 15) {
    // Counted as numberToken counts them, a leading zero too.
    if (longDecimal) *longDecimal = digits + leadingZero <= 19;
    return std::nullopt;
  }
  number.kind = TextNumber::Kind::real;
  // Below 2^53, so the signed conversion (one instruction) is exact.
  number.real = static_cast<double>(static_cast<qint64>(mantissa)) / kPowersOfTen[fractionDigits];
  if (negative) number.real = -number.real;
  return number;
}

// A number of any other shape, read by simdjson. An integer beyond 64 bits goes the document path
// (the document holds it as a double).
[[gnu::noinline]] TextNumber numberBySimdjson(ondemand::value& value, std::string_view token) {
  const NumberToken shape = numberToken(token);
  TextNumber number;
  if (shape.decimal) {
    if (shape.ownWay) giveUp();
    number.kind = TextNumber::Kind::real;
    number.real = checked(value.get_double());
    number.readBySimdjson = true;
    return number;
  }
  if (!token.empty() && token.front() == '-') {
    number.integer = checked(value.get_int64());
    return number;
  }
  const std::uint64_t integer = checked(value.get_uint64());
  if (integer <= std::uint64_t(std::numeric_limits<qint64>::max())) {
    number.integer = qint64(integer);
  } else {
    number.kind = TextNumber::Kind::unsignedInteger;
    number.unsignedInteger = integer;
  }
  return number;
}

[[gnu::always_inline]] inline TextNumber numberOf(TextValue& from) {
  from.consume();
  const std::string_view token = from.value().raw_json_token();
  // Read here, the value is passed over by the iteration that goes on past it.
  if (const auto plain = plainNumber(token)) return *plain;
  return numberBySimdjson(from.value(), token);
}

// Checks a number no member takes. A long decimal needs no reading: simdjson and the document's
// parser both take it.
void passOverNumber(TextValue& from) {
  from.consume();
  const std::string_view token = from.value().raw_json_token();
  bool longDecimal = false;
  if (!plainNumber(token, &longDecimal) && !longDecimal) numberBySimdjson(from.value(), token);
}

template <class Out>
bool coerceText(const TextNumber& number, Out& out) {
  switch (number.kind) {
    case TextNumber::Kind::integer:
      return coerceNumber(number.integer, out);
    case TextNumber::Kind::real:
      // simdjson rounds every decimal correctly; the document's parser rounds some with more
      // digits than a double holds, or with a large power, its own way, a rounding apart. An
      // integer member truncates the number, which can make that a whole unit: such a body goes
      // the document path. (9007199254740993.5 reads as ...994 here and as ...992 there.)
      if constexpr (std::is_same_v<Out, int> || std::is_same_v<Out, qint64>) {
        if (number.readBySimdjson) giveUp();
      }
      return coerceNumber(number.real, out);
    case TextNumber::Kind::unsignedInteger:
      break;
  }
  return coerce(boost::json::value(number.unsignedInteger), out);
}

template <class Out>
bool readScalar(TextValue& from, Out& out) {
  switch (from.type()) {
    case ondemand::json_type::string: {
      from.consume();
      return coerceString(checked(from.value().get_string()), out);
    }
    case ondemand::json_type::number:
      return coerceText(numberOf(from), out);
    case ondemand::json_type::boolean:
      from.consume();
      return coerceNumber(qint64(checked(from.value().get_bool())), out);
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
  if (end == begin) giveUp();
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

// The records of one list have their keys in one order. Each record type keeps, per thread, the
// member whose key followed each member's key last time (and the first key at 0), so that a key is
// compared once with its guess and looked up only when the guess is wrong. A guess is compared
// with the key as written (a member's name has nothing to escape), with its closing quote.
class KeyGuess {
 public:
  KeyGuess() = default;
  explicit KeyGuess(const Member* member) : member_(member) {
    if (!member || member->name.size() >= ShortText::kMaxSize) return;
    std::string quoted(member->name);
    quoted += '"';
    quoted_ = ShortText(quoted);
  }

  const Member* member() const { return member_; }

  // Whether the key at `key` (just past its opening quote) is the member's.
  bool matches(ondemand::raw_json_string key) const {
    if (quoted_.size() == 0) return key.unsafe_is_equal(member_->name);
    return quoted_.isAt(key.raw());
  }

 private:
  const Member* member_ = nullptr;
  ShortText quoted_;  // empty when the name is too long for it: compared byte by byte
};

struct KeyOrder {
  const MemberTable* table = nullptr;
  std::vector<KeyGuess> next;
  std::vector<std::unique_ptr<RecentTexts>> texts;  // per member, made at its first text

  RecentTexts* textsOf(std::size_t member) {
    if (!texts[member]) texts[member] = std::make_unique<RecentTexts>();
    return texts[member].get();
  }
};

// After a key no member takes: no guess for the next one.
constexpr std::size_t kNoGuess = std::numeric_limits<std::size_t>::max();

KeyOrder& keyOrderOf(const MemberTable& table) {
  // One entry per record type read on the thread, never freed while the thread lives (the types
  // are few, and an outer record's entry stays in use while its nested records are read); the one
  // used last is moved to the front.
  thread_local std::vector<std::unique_ptr<KeyOrder>> orders;
  auto found = std::find_if(orders.begin(), orders.end(),
                            [&](const auto& order) { return order->table == &table; });
  if (found == orders.end()) {
    orders.insert(orders.begin(), std::make_unique<KeyOrder>(KeyOrder{
                                      &table, std::vector<KeyGuess>(table.size() + 1),
                                      std::vector<std::unique_ptr<RecentTexts>>(table.size())}));
  } else if (found != orders.begin()) {
    std::rotate(orders.begin(), found, found + 1);
  }
  return *orders.front();
}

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
  if (!textPathRuns()) giveUp();
  const PaddedBody padded(body);
  std::optional<ondemand::parser> own;
  ondemand::parser* parser = &keptParser();
  if (padded.view.length() > kKeptParserCapacity) parser = &own.emplace(padded.view.length());
  ondemand::document document;
  if (parser->iterate(padded.view).get(document) != simdjson::SUCCESS) giveUp();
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
  if (from.type() != ondemand::json_type::string) return readScalar(from, out);
  from.consume();
  RecentTexts* const recent =
      from.recentTexts() && from.recentTexts()->worthLooking() ? from.recentTexts() : nullptr;
  std::string_view token;
  if (recent) {
    token = from.value().raw_json_token();
    while (!token.empty() && isJsonSpace(token.back()))
      token.remove_suffix(1);
    // Written as before, it was read as before: checked, and to the same text. It is stepped
    // over all the same, so that what follows it is read as what follows a value.
    if (const QString* text = recent->find(token)) {
      checked(from.value().get_raw_json_string());
      out = *text;
      return true;
    }
  }
  coerceString(checked(from.value().get_string()), out);
  if (recent) recent->remember(token, out);
  return true;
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
  if (!parsed) giveUp();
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

namespace {

// setText for a member of a scalar type, with the member's reader called where it stands.
void setMemberText(const Member& member, void* record, TextValue& from, int depth) {
  if (member.slot == 0) {
    member.setText(record, from, depth);
    return;
  }
  constexpr std::size_t kSlots = boost::mp11::mp_size<ScalarSlots>::value;
  boost::mp11::mp_with_index<kSlots>(member.slot - 1, [&](auto slot) {
    using Scalar = boost::mp11::mp_at<ScalarSlots, decltype(slot)>;
    auto& out = *reinterpret_cast<Scalar*>(static_cast<char*>(record) + member.offset);
    Reader<Scalar>::read(from, out, depth);
  });
}

}  // namespace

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
  KeyOrder& order = keyOrderOf(table);
  std::size_t previous = 0;  // where `order` keeps the guess for the next key
  for (auto item : checked(value.value().get_object())) {
    ondemand::field field = checked(std::move(item));
    const KeyGuess* guess = object || previous == kNoGuess ? nullptr : &order.next[previous];
    const Member* member = guess ? guess->member() : nullptr;
    if (!member || !guess->matches(field.key())) {
      const std::string_view key = checked(field.unescaped_key());
      if (object) object->keys.emplace_back(key);
      member = table.find(key);
      if (previous != kNoGuess) order.next[previous] = KeyGuess(member);
    }
    previous = member ? table.indexOf(member) + 1 : kNoGuess;
    TextValue child = value.child(field.value());
    if (member && !firstTime(member)) giveUp();
    if (member && child.type() == ondemand::json_type::string)
      child.setRecentTexts(order.textsOf(previous - 1));
    if (member && child.type() != ondemand::json_type::null)
      setMemberText(*member, record, child, depth);
    if (!child.consumed()) passOver(child);
  }
  if (object) object->text = consumedText(value.document(), begin, '}', value.bodyEnd());
}

void readTextMembers(TextValue& object, std::string_view& text, std::vector<TextMember>& members,
                     TextRecordFn readObject) {
  object.consume();
  const char* const begin = object.value().raw_json_token().data();
  // Checked JSON: before `at` lie only spaces, then `separator` (the caller has no other).
  const auto before = [](const char* at, char separator) {
    while (isJsonSpace(at[-1]))
      --at;
    if (at[-1] != separator) giveUp();
    for (--at; isJsonSpace(at[-1]);)
      --at;
    return at;
  };
  const auto endLastValue = [&](const char* end) {
    std::string_view& value = members.back().value;
    value = {value.data(), std::size_t(end - value.data())};
  };
  const std::size_t first = members.size();
  for (auto item : checked(object.value().get_object())) {
    ondemand::field field = checked(std::move(item));
    const char* const key = field.key().raw();  // past the opening quote
    if (members.size() > first) endLastValue(before(key - 1, ','));
    checked(field.unescaped_key());
    TextValue child = object.child(field.value());
    const char* const value = child.value().raw_json_token().data();
    const char* const keyEnd = before(value, ':') - 1;  // at the closing quote
    members.push_back({{key, std::size_t(keyEnd - key)}, {value, 0}, nullptr});
    if (readObject && textIsObject(child)) members.back().record = readObject(child);
    if (!child.consumed()) passOver(child);
  }
  text = consumedText(object.document(), begin, '}', object.bodyEnd());
  if (members.size() > first) endLastValue(before(text.data() + text.size(), '}'));
}

std::shared_ptr<void> mapBodyText(const QByteArray& body, TextRootFn map, bool& gaveUp) {
  return mapBodyText(
      body, &map,
      [](void* context, TextValue& root) { return (*static_cast<TextRootFn*>(context))(root); },
      gaveUp);
}

std::shared_ptr<void> mapBodyText(const QByteArray& body, void* context, TextRootWithFn map,
                                  bool& gaveUp) {
  gaveUp = false;
  try {
    return withDocument(body, [context, map](ondemand::document& document, const char* end) {
      if (checked(document.type()) != ondemand::json_type::object) return std::shared_ptr<void>();
      TextValue root(checked(document.get_value()), document, end, 1);
      std::shared_ptr<void> record = map(context, root);
      if (!root.consumed()) passOver(root);
      if (!atEnd(document)) giveUp();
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
      if (type != ondemand::json_type::object && type != ondemand::json_type::array) giveUp();
      TextValue root(checked(document.get_value()), document, end, 1);
      passOver(root);
      if (!atEnd(document)) giveUp();
      return TextVerdict::objectOrArray;
    });
  } catch (const GiveUp&) {
  } catch (const std::bad_alloc&) {
  }
  return TextVerdict::cannotTell;
}

}  // namespace jsonmap::detail
