#pragma once

// The text half of the mapper: records straight from a body's text through simdjson's on-demand
// parser, without building a document first. Only platform/json's sources include simdjson;
// the readers reach it through the out-of-line functions below.
//
// The rules are the document path's (parse.h, coerce.h, readers.h). The text path reads every
// value of the body, the ones no member takes too, so that a body the document path refuses is
// never taken here. Where the text path cannot tell that it would read a body exactly as the
// document path does (a byte that is not UTF-8, a lone escaped surrogate, a number beyond a
// double or a 64-bit integer, nesting deeper than kFastDepth, anything that is not JSON) it gives
// up, and the body goes the document path: a flawed body costs its old time, never a different
// result.

#include <QtCore/qcontainerfwd.h>

#include <boost/json/fwd.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QByteArray;
class QString;

namespace jsonmap::detail {

class MemberTable;

// The nesting the text path reads itself; deeper bodies go the document path.
inline constexpr int kFastDepth = 24;

// One value of the body being read: an object, array or scalar not yet consumed. Opaque here.
class TextValue;

// Whether the value is an object, an array (without consuming it).
bool textIsObject(TextValue& value);
bool textIsArray(TextValue& value);

// The scalar rules of coerce.h on a value of the text. Each consumes the value when it is of a
// kind the type reads; otherwise the value is left for the caller to pass over.
bool readText(TextValue& from, QString& out);
bool readText(TextValue& from, bool& out);
bool readText(TextValue& from, int& out);
bool readText(TextValue& from, qint64& out);
bool readText(TextValue& from, double& out);
bool readText(TextValue& from, boost::json::value& out);

// Hands each element of an array to `element`, in order; an element it does not read is passed
// over (and checked).
using TextElementFn = bool (*)(void* context, TextValue& element, int depth);
void forEachTextElement(TextValue& array, int depth, void* context, TextElementFn element);

// Where the object a record is filled from lies in the text, and which keys it has; what an
// after-mapping step sees of it (source.h).
struct TextObject {
  std::string_view text;
  std::vector<std::string> keys;
};

// Fills a record from an object: each key with a member of the table hands its value to the
// member; everything else is passed over (and checked). With `object`, notes where the object
// lies and its keys.
void fillFromText(const MemberTable& table, TextValue& value, void* record, int depth,
                  TextObject* object);

// A record read from an object of the text (mapAt of a record type); it consumes the object.
using TextRecordFn = std::shared_ptr<void> (*)(TextValue& object);

// One member of an object as written: its key between its quotes (escapes left as written) and
// its value's text; with the record made of the value when it was read as one.
struct TextMember {
  std::string_view key;
  std::string_view value;
  std::shared_ptr<void> record;
};

// Passes over an object, checking every value as fillFromText checks what no member takes, and
// notes where the object lies and where each member's key and value lie, in the order written.
// With `readObject`, a member whose value is an object is read by it instead, which checks it
// the same way as it goes, and the record is kept in the member.
void readTextMembers(TextValue& object, std::string_view& text, std::vector<TextMember>& members,
                     TextRecordFn readObject = nullptr);

// Reads a body's text: `map` gets the root value when it is an object and builds the record.
// Answers the record, or null when the body is JSON but not an object. Sets `gaveUp` when the
// text path cannot read the body (see above); the caller then takes the document path.
using TextRootFn = std::shared_ptr<void> (*)(TextValue& root);
std::shared_ptr<void> mapBodyText(const QByteArray& body, TextRootFn map, bool& gaveUp);
// The same with `context` handed to `map`.
using TextRootWithFn = std::shared_ptr<void> (*)(void* context, TextValue& root);
std::shared_ptr<void> mapBodyText(const QByteArray& body, void* context, TextRootWithFn map,
                                  bool& gaveUp);

// Whether the body is one complete JSON object or array, read the way the document path reads
// it; cannotTell when the text path cannot tell (see above), also for every body that is not.
enum class TextVerdict { objectOrArray, cannotTell };
TextVerdict judgeBodyText(const QByteArray& body);

}  // namespace jsonmap::detail
