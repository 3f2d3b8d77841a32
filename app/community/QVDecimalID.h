#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// The number an id text names, before it goes into a request's path: only a whole decimal
// number within 64 bits (ASCII digits, at most a leading "-"); nothing for "", "abc", "12a",
// " 12", "1e3" or a number beyond 64 bits. Screens opened with an id as text read it once.
std::optional<qint64> QVDecimalID(const std::optional<QString>& text);
