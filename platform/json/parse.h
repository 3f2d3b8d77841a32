#pragma once

// Reading a body into a JSON value: one complete JSON text, nested at most kMaxDepth levels.
//
// One bad value costs only itself, not the body around it:
// - bytes that are not UTF-8 are kept as they are inside texts; the mapper reads them as
//   U+FFFD (the replacement character);
// - an escaped UTF-16 surrogate without its partner ("\ud800" alone) reads as "\ufffd";
// - a number whose exponent is too long to read ("0.1e99999999999") reads as out of range:
//   infinity (which no member takes) or zero, as its magnitude says.
// Anything else that is not JSON gives null.
//
// The value and everything in it live in one block of memory owned by the returned pointer and
// freed with it: parsing is fast and the memory a body needs stays within a small multiple of
// its size. A copy of a part shares that memory unless made with a storage of its own
// (`boost::json::value(part, boost::json::storage_ptr())`), so copy what you keep that way.

#include <QtCore/qcontainerfwd.h>

#include <QByteArrayView>
#include <boost/json/fwd.hpp>
#include <cstddef>
#include <memory>

namespace jsonmap {

// Never throws: a body we cannot hold in memory is treated like one that is not JSON.
std::shared_ptr<const boost::json::value> parse(const QByteArray& bytes);

// Whether parse() would give an object or an array, told from the text without building a
// document where it can be (text_mapper.h).
bool holdsObjectOrArray(const QByteArray& bytes);

// Room past the end of a body that lets mapBody read it in place: a body received into a
// buffer with this much more capacity is not copied (simdjson reads up to it past the end).
inline constexpr std::size_t kBodyPadding = 64;

// `text` copied into a buffer with kBodyPadding to spare; empty text: an empty buffer with room
// for `reserve` bytes of body and the padding.
QByteArray paddedBody(QByteArrayView text, qsizetype reserve = 0);

}  // namespace jsonmap
