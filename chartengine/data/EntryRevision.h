#pragma once

#include <cstdint>

namespace chartengine {

// Counts the writes of entry values that data sets copy into their entry columns (x, y, state,
// candle prices), across every entry of the process. A data set remembers the count its columns
// were built at and builds them again once it moved, so an entry changed in place is never
// drawn or looked up by an old value. A fresh entry is in no data set: filling it in its factory
// needs no count.
namespace EntryRevision {

std::uint64_t current();
void advance();

}  // namespace EntryRevision
}  // namespace chartengine
