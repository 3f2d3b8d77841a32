#pragma once

#include <QString>

// Versions as the update alerts compare them: every "." removed and the rest read as an integer,
// so "1.5.0" is 150, "1.10.0" is 1100 and "2.0" is 20. Reading skips leading white space, takes
// an optional sign and then the digits up to the first other character; a text that does not
// begin so reads 0. Digits beyond the 64-bit range hold the number at that end of the range.
qint64 versionNumber(const QString& version);

// Whether `latest` reads as a larger number than `current`.
bool isNewerVersion(const QString& latest, const QString& current);
