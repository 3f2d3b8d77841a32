#pragma once

#include <QtGlobal>

// What a records screen lists.
namespace QVRecordType {
constexpr qint64 Deposits = 0;
constexpr qint64 Withdrawals = 1;
}  // namespace QVRecordType
