/*
 * Walks the pattern from left to right and appends to a Qt format: quoted stretches are copied, a
 * run of one repeated letter is passed to field() as a unit, and other characters are copied as
 * they are. The length of a run matters because it selects the form of the field, such as a number
 * or a name.
 */
#include "app/core/DateFormatPattern.h"

#include <algorithm>

namespace {

bool isPatternLetter(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

QString quoted(const QString& literal) {
  QString escaped = literal;
  escaped.replace(QLatin1Char('\''), QLatin1String("''"));
  return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

QString field(QChar letter, qsizetype count) {
  const auto repeat = [](char c, qsizetype n) { return QString(n, QLatin1Char(c)); };
  switch (letter.unicode()) {
    case u'y':
      // Qt has no one-letter year field, so "y" and "yyy" widen to "yyyy"; only "yy" stays short.
      return count == 2 ? repeat('y', 2) : repeat('y', 4);
    case u'M':
    case u'L':
      return repeat('M', count <= 4 ? count : 3);  // the narrow name becomes the short one
    case u'd':
      return repeat('d', std::min<qsizetype>(count, 2));
    case u'H':
      return repeat('H', std::min<qsizetype>(count, 2));
    case u'h':
      return repeat('h', std::min<qsizetype>(count, 2));
    case u'm':
      return repeat('m', std::min<qsizetype>(count, 2));
    case u's':
      return repeat('s', std::min<qsizetype>(count, 2));
    case u'S':
      // Qt's "zzz" is milliseconds with three digits, so "S" and "SS" also show three.
      return repeat('z', 3);
    case u'a':
      // Besides showing the marker, AP switches Qt's "h" and "hh" to the 12-hour clock.
      return QStringLiteral("AP");
    case u'E':
      return count >= 4 ? repeat('d', 4) : repeat('d', 3);
    default:
      return quoted(QString(count, letter));
  }
}

}  // namespace

QString qtDateFormatFromPattern(const QString& pattern) {
  QString format;
  qsizetype i = 0;
  while (i < pattern.size()) {
    const QChar c = pattern.at(i);
    if (c == QLatin1Char('\'')) {
      // A quoted literal, or '' for one quote; Qt reads both the same way.
      const qsizetype close = pattern.indexOf(QLatin1Char('\''), i + 1);
      // For '' the closing quote is the next character, so both are copied and i moves on by two.
      const qsizetype end = close < 0 ? pattern.size() : close + 1;
      format += pattern.mid(i, end - i);
      // An unclosed literal runs to the end of the pattern and gets its missing quote here.
      if (close < 0) format += QLatin1Char('\'');
      i = end;
    } else if (isPatternLetter(c)) {
      qsizetype run = i;
      while (run < pattern.size() && pattern.at(run) == c)
        ++run;
      format += field(c, run - i);
      i = run;
    } else {
      format += c;
      ++i;
    }
  }
  return format;
}
