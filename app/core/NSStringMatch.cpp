/*
 * Tests form input against fixed patterns and looks for emoji. The match functions keep their
 * expressions in function-local statics, built on the first call, and ask matches(), which refuses
 * empty text before a pattern runs. wholeText ties a pattern to both ends of the text, while
 * searchedFor leaves that to the pattern's own "^" and "$". stringContainsEmoji uses no pattern:
 * it splits the text into grapheme clusters and judges them with isEmojiSequence.
 */
#include "app/core/NSStringMatch.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

namespace NSStringMatch {
namespace {

// \d and the other classes follow Unicode, so a full-width or other script's digit is a digit.
QRegularExpression unicodePattern(const QString& pattern) {
  return QRegularExpression(pattern, QRegularExpression::UseUnicodePropertiesOption);
}

// The pattern must match the entire text.
QRegularExpression wholeText(const QString& pattern) {
  // anchoredPattern puts the pattern in a group between \A and \z, so alternatives are tied to
  // both ends too and a trailing line break is refused.
  return unicodePattern(QRegularExpression::anchoredPattern(pattern));
}

// The pattern is searched for anywhere in the text. Its "$" also matches just before one line
// terminator that ends the text: CR, LF, CR LF, VT, FF, NEL, LS or PS, not only LF.
QRegularExpression searchedFor(const QString& pattern) {
  // PCRE accepts (*ANY) only at the very start of a pattern, so it goes in front.
  return unicodePattern(QStringLiteral("(*ANY)") + pattern);
}

bool matches(const QRegularExpression& expression, const QString& text) {
  return !text.isEmpty() && expression.match(text).hasMatch();
}

}  // namespace

bool matchValidationCode(const QString& text) {
  static const QRegularExpression pattern = wholeText(QStringLiteral("^\\d{6}$"));
  return matches(pattern, text);
}

bool matchNumber(const QString& text) {
  static const QRegularExpression pattern = searchedFor(QStringLiteral("^\\d+(\\.\\d+)?$"));
  return matches(pattern, text);
}

bool matchEmail(const QString& text) {
  static const QRegularExpression pattern =
      wholeText(QStringLiteral("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}"));
  return matches(pattern, text);
}

bool matchMobilePhone(const QString& text) {
  // [^4,\D] is a double negative: no 4, no comma and no non-digit, which leaves the digits other
  // than 4.
  static const QRegularExpression pattern =
      wholeText(QStringLiteral("^((13[0-9])|(147)|(15[^4,\\D])|(18[^4,\\D])|(17[^4,\\D]))\\d{8}$"));
  return matches(pattern, text);
}

bool matchCarNumber(const QString& text) {
  static const QRegularExpression pattern =
      wholeText(QStringLiteral("^[一-龥]{1}[a-zA-Z]{1}[a-zA-Z_0-9]{4}[a-zA-Z_0-9_一-龥]$"));
  return matches(pattern, text);
}

bool matchIdentityCard(const QString& text) {
  static const QRegularExpression pattern =
      wholeText(QStringLiteral("^(\\d{14}|\\d{17})(\\d|[xX])$"));
  return matches(pattern, text);
}

bool matchUserName(const QString& text) {
  static const QRegularExpression allowed = wholeText(QStringLiteral("^[A-Za-z0-9一-龥_]+$"));
  static const QRegularExpression weightedLength =
      wholeText(QStringLiteral("^[A-Za-z0-9_]{4,16}+$"));
  // The class test must see the original text, since the replacement hides which character stood
  // there. "张三" becomes "HZHZ", length 4, and passes; "张a" becomes "HZa", length 3, and fails.
  return matches(allowed, text) && matches(weightedLength, replaceChineseCharacters(text));
}

bool matchPassword(const QString& text) {
  static const QRegularExpression pattern = wholeText(QStringLiteral("^[a-zA-Z0-9]{6,16}$"));
  return matches(pattern, text);
}

bool matchRealName(const QString& text) {
  static const QRegularExpression pattern = wholeText(QStringLiteral("[一-龥]{2,5}"));
  return matches(pattern, text);
}

bool matchInteger(const QString& text) {
  static const QRegularExpression pattern = searchedFor(QStringLiteral("^[0-9]*$"));
  return matches(pattern, text);
}

bool matchBankCard(const QString& text) {
  // A 19-digit text first matches the 16-digit branch, fails at the end anchor and then succeeds
  // through the second branch; 17 digits fit neither.
  static const QRegularExpression pattern = wholeText(QStringLiteral("^[0-9]{16}|[0-9]{19}$"));
  return matches(pattern, text);
}

QString replaceChineseCharacters(const QString& text) {
  QString result;
  result.reserve(text.size());
  for (QChar unit : text) {
    if (unit.unicode() >= 0x4E01 && unit.unicode() <= 0x9FFE) {
      result += QLatin1String("HZ");
    } else {
      result += unit;
    }
  }
  return result;
}

namespace {

bool isEmojiSequence(QStringView sequence) {
  const char16_t high = sequence[0].unicode();
  if (high >= 0xD800 && high <= 0xDBFF) {
    // A lone high surrogate encodes no character, and reading sequence[1] needs two units.
    if (sequence.size() < 2) return false;
    // The pair D83D DE00 gives 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600, inside the range.
    const char32_t codePoint =
        0x10000 + (char32_t(high) - 0xD800) * 0x400 + (char32_t(sequence[1].unicode()) - 0xDC00);
    return codePoint >= 0x1D000 && codePoint <= 0x1F77F;
  }
  // Longer clusters are decided here, so the ranges below judge single units only.
  if (sequence.size() >= 2) return sequence[1].unicode() == 0x20E3;  // combining keycap
  if ((high >= 0x2100 && high <= 0x27FF) || (high >= 0x2B05 && high <= 0x2B07) ||
      (high >= 0x2934 && high <= 0x2935) || (high >= 0x3297 && high <= 0x3299)) {
    return true;
  }
  switch (high) {
    case 0x00A9:
    case 0x00AE:
    case 0x303D:
    case 0x3030:
    case 0x2B55:
    case 0x2B1C:
    case 0x2B1B:
    case 0x2B50:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool stringContainsEmoji(const QString& text) {
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
  qsizetype start = 0;
  // toNextBoundary answers -1 past the end, which stops the loop; end > start also guarantees
  // isEmojiSequence at least one unit to read.
  for (qsizetype end = graphemes.toNextBoundary(); end > start; end = graphemes.toNextBoundary()) {
    if (isEmojiSequence(QStringView(text).mid(start, end - start))) return true;
    start = end;
  }
  return false;
}

}  // namespace NSStringMatch
