#pragma once

#include <QColor>
#include <QString>
#include <optional>

// How the community's rows and headers write a trader's figures. Rates arrive already in
// percent; none is multiplied by 100.
namespace QVCommunityFigures {

// What a missing figure shows.
QString missing();

// The value with `decimals` decimals followed by "%" ("%.<decimals>f%@"), or "--".
QString percent(std::optional<double> value, int decimals);
// The same for a figure the rows read in single precision (0.045 shows 0.05, where the
// double shows 0.04).
QString singlePercent(std::optional<double> value, int decimals);

// The value narrowed to single precision, as those rows read it: ±infinity beyond that range,
// never a conversion out of range.
double single(double value);
// A number's own decimal text as the service sent it: a whole number without a fraction,
// anything else in the shortest text that reads back as the same double.
QString numberText(double value);

// The colour of a figure by its sign (red up, green down, grey for zero and for missing).
QColor signColor(std::optional<double> value);
// The same for a figure read in single precision (a value too small for it reads as zero).
QColor singleSignColor(std::optional<double> value);
// The colour of a shown figure by the number its text starts with; grey for "--".
QColor colorOfText(const QString& shown);

}  // namespace QVCommunityFigures
