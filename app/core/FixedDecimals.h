#pragma once

#include <QString>

// The text printf's "%.<decimals>f" gives for `value` in the C locale, whatever the program's
// locale: the exact binary value rounded half to even; "nan", "inf" and "-inf" as printf writes
// them. Empty when `decimals` is negative or above 30.
QString formatFixed(double value, int decimals);
