#pragma once

#include <QString>

// Translates a Unicode date pattern ("yyyy-MM-dd HH:mm:ss", "EEEE", "hh:mm a", quoted literals)
// into the equivalent QDateTime format. The common fields mean the same in both; weekday names,
// the am/pm marker and fractions of a second are written differently in Qt. Letters Qt has no
// field for are kept as literal text.
QString qtDateFormatFromPattern(const QString& pattern);
